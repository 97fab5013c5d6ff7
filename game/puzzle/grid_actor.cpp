/*
 * Compares an actor's tile with its last known cover state and triggers the animator when the two
 * differ.
 */
#include "game/puzzle/grid_actor.h"

#include "engine/scene/game_object.h"

#include "game/puzzle/grid_piece_part.h"
#include "game/puzzle/grid_tile.h"

namespace game {

void GridActor::OnCreate() {
  if (!animator) animator = GetComponent<engine::Animator>();
}

bool GridActor::CheckIfCovered() const {
  if (!tile) return false;
  for (const auto& part : tile->pieces) {
    if (part && part->isBlocker) return true;
  }
  return false;
}

void GridActor::Cover() {
  const bool covered = CheckIfCovered();
  if (covered == isCoverded) return;
  if (animator) animator->SetTrigger("ChangeState");
  // Updated even without an animator, so the next call compares against the current state.
  isCoverded = covered;
}

}  // namespace game
