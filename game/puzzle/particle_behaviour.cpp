/*
 * Both state callbacks share one lookup that fills particleSystem when it is first needed, so the
 * effect started on entry is also the one stopped on exit while that reference stays set.
 */
#include "game/puzzle/particle_behaviour.h"

#include "engine/anim/animator.h"
#include "engine/scene/game_object.h"

#include "game/audio/actor_audio.h"

namespace game {

engine::ParticleEffect* ParticleBehaviour::Find(engine::Animator& animator) {
  // A search that finds nothing leaves the reference empty, so the next enter or exit searches
  // again.
  if (!particleSystem)
    particleSystem = animator.Owner().GetComponentInChildren<engine::ParticleEffect>(true);
  return particleSystem.Get();
}

void ParticleBehaviour::OnStateEnter(engine::Animator& animator,
                                     const engine::AnimatorStateInfo& /*state*/) {
  if (engine::ParticleEffect* effect = Find(animator)) effect->Play();
  // Each animal answers in its own voice.
  if (ActorAudio* voice = animator.Owner().GetComponent<ActorAudio>()) voice->PlayMiscSound1();
}

void ParticleBehaviour::OnStateExit(engine::Animator& animator,
                                    const engine::AnimatorStateInfo& /*state*/) {
  if (engine::ParticleEffect* effect = Find(animator)) effect->Stop();
}

}  // namespace game
