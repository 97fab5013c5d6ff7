/*
 * Switches a cell's animator and particles together between blocking and unblocked; either may be
 * absent.
 */
#include "game/puzzle/piece_blocker.h"

#include "engine/core/random.h"
#include "engine/scene/game_object.h"

namespace game {

void PieceBlocker::OnCreate() { animator = GetComponent<engine::Animator>(); }

void PieceBlocker::PlayBlockingAnimation() {
  if (animator) {
    // An Unblock trigger still pending here could pull the animator out of the state started next.
    animator->ResetTrigger("Unblock");
    animator->Play("Blocking", 0, engine::Random::Range(0.0f, 1.0f));
  }
  if (stinkParticle) stinkParticle->Play();
}

void PieceBlocker::StopBlockingAnimation() {
  if (animator) {
    animator->ResetTrigger("Block");
    animator->SetTrigger("Unblock");
  }
  if (stinkParticle) stinkParticle->Stop();
}

}  // namespace game
