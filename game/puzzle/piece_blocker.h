#pragma once
// The stink cloud on a piece cell. While it lies on a skunk it plays its
// "Blocking" state, starting at a random point of the loop so that clouds side by
// side do not puff in step, and its particles stream.

#include "engine/anim/animator.h"
#include "engine/render/particle_effect.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace game {

class PieceBlocker final : public engine::Component {
 public:
  void PlayBlockingAnimation();
  void StopBlockingAnimation();

  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::ParticleEffect> stinkParticle;

 protected:
  void OnCreate() override;
};

}  // namespace game
