#pragma once
// Starts a particle effect while a state plays and stops it when the state is
// left; the effect is the one set here, or the first found on the animated object.
// Entering the state also plays the animated object's call (its ActorAudio's
// first misc sound), when it has one.

#include "engine/anim/state_machine_behaviour.h"
#include "engine/render/particle_effect.h"
#include "engine/scene/ref.h"

namespace game {

class ParticleBehaviour final : public engine::StateMachineBehaviour {
 public:
  void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;
  void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;

  engine::Ref<engine::ParticleEffect> particleSystem;

 private:
  engine::ParticleEffect* Find(engine::Animator& animator);
};

}  // namespace game
