#include "game/puzzle/particle_behaviour.h"

#include "engine/anim/animator.h"
#include "engine/scene/game_object.h"

#include "game/audio/game_audio.h"

namespace game {

engine::ParticleEffect* ParticleBehaviour::Find(engine::Animator& animator) {
  if (!particleSystem)
    particleSystem = animator.Owner().GetComponentInChildren<engine::ParticleEffect>(true);
  return particleSystem.Get();
}

void ParticleBehaviour::OnStateEnter(engine::Animator& animator,
                                     const engine::AnimatorStateInfo& /*state*/) {
  if (engine::ParticleEffect* effect = Find(animator)) effect->Play();
  PlayGameOneShot(kAnimalEffectSound);
}

void ParticleBehaviour::OnStateExit(engine::Animator& animator,
                                    const engine::AnimatorStateInfo& /*state*/) {
  if (engine::ParticleEffect* effect = Find(animator)) effect->Stop();
}

}  // namespace game
