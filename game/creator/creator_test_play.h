#pragma once
// Test-play of the board in the level creator: the kitten walks one tile at a
// time by the walking rule (kitten_walk.h) until it reaches a win tile, which
// ends the try. The board input's commands (PlayerInput: arrow keys, swipes, tile
// picks) reach it through Step and WalkTo.

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

#include "game/creator/kitten_walk.h"

namespace game {

class LevelCreator_Tumblewick;
class UIBase;

class CreatorTestPlay final : public engine::Component {
 public:
  engine::Ref<LevelCreator_Tumblewick> creator;
  // The interface whose keyboard instruction shows while a try is under way.
  engine::Ref<UIBase> interface;

  // Lays the board out afresh and puts the kitten on its tile; false, with the
  // reason as the message, when there is no kitten to play with.
  bool StartTry();
  // Back to designing: the board is laid out again as the fields say.
  void StopTry();
  void Step(WalkDirection direction);
  // A pick of a neighbouring tile is a step towards it; any other tile is too far.
  void WalkTo(int tile);

  [[nodiscard]] bool IsPlaying() const { return playing_; }
  [[nodiscard]] bool TryEnded() const { return ended_; }
  [[nodiscard]] int KittenTile() const { return tile_; }
  [[nodiscard]] const std::string& LastMessage() const { return message_; }

 protected:
  // Listens to the scene's board input, when there is one.
  void OnStart() override;

 private:
  void Say(std::string message);
  void ShowInstruction(bool shown);

  bool playing_ = false;
  bool ended_ = false;
  int tile_ = 0;
  std::string message_;
  std::vector<engine::ScopedConnection> commands_;
};

}  // namespace game
