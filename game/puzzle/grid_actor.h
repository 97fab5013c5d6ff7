#pragma once
// The animals on the board. Each knows its tile and whether a stink-cloud cell
// covers it, and tells its state machine ("ChangeState") every time that changes.
// The kind of animal is its type: a skunk must be covered, a friend must not be.

#include "engine/anim/animator.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace game {

class GridTile;

class GridActor : public engine::Component {
 public:
  // Looks again at the cells on the tile; fires "ChangeState" once per change.
  void Cover();

  engine::Ref<GridTile> tile;
  bool isCoverded = false;
  engine::Ref<engine::Animator> animator;

 protected:
  void OnCreate() override;

 private:
  [[nodiscard]] bool CheckIfCovered() const;
};

// A skunk.
class EnemyActor final : public GridActor {};

// A friendly animal.
class FriendlyActor final : public GridActor {};

}  // namespace game
