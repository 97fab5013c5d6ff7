/*
 * Plays the board by moving the kitten's scene object, while the designer's fields stay as they
 * are. Input events end in Step, directly or through WalkTo, and Step has StepKitten judge the
 * move before it turns and moves the object. The kitten's place is kept in tile_, and the object
 * follows it. Steps count only between a successful StartTry and a win or StopTry; after a win
 * playing_ stays true and ended_ holds the kitten still.
 */
#include "game/creator/creator_test_play.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"

#include "game/creator/level_creator_tumblewick.h"
#include "game/input/player_input.h"
#include "game/ui/ui_base.h"

namespace game {

void CreatorTestPlay::OnStart() {
  ShowInstruction(false);
  PlayerInput* input = PlayerInput::current.Get();
  if (!input) return;
  commands_.emplace_back(input->UndefinedInputTypeEvent.Subscribe([this] {
    if (UIBase* ui = interface.Get()) ui->OnUndefinedInputType();
  }));
  const auto step = [this](WalkDirection direction) {
    return [this, direction] { Step(direction); };
  };
  commands_.emplace_back(input->MoveUp.Subscribe(step(WalkDirection::Up)));
  commands_.emplace_back(input->MoveRight.Subscribe(step(WalkDirection::Right)));
  commands_.emplace_back(input->MoveDown.Subscribe(step(WalkDirection::Down)));
  commands_.emplace_back(input->MoveLeft.Subscribe(step(WalkDirection::Left)));
  // The handler keeps a Ref and asks it again at each pick, so it does nothing once the input can
  // no longer be reached.
  const engine::Ref<PlayerInput> picks = *input;
  commands_.emplace_back(input->MoveToTile.Subscribe([this, picks] {
    if (const PlayerInput* from = picks.Get()) WalkTo(from->raycastTile());
  }));
}

void CreatorTestPlay::ShowInstruction(bool shown) {
  UIBase* ui = interface.Get();
  engine::TextWidget* text = ui ? ui->txtUndefinedInputType.Get() : nullptr;
  if (!text) return;
  if (shown) ui->OnUndefinedInputType();
  text->Owner().SetActive(shown);
}

void CreatorTestPlay::Say(std::string message) {
  engine::Log::Info(message);
  message_ = std::move(message);
}

bool CreatorTestPlay::StartTry() {
  LevelCreator_Tumblewick* tool = creator.Get();
  if (!tool) return false;
  // The board is laid out before the checks below, because they look at the objects this makes. A
  // kitten of an unknown kind or on a tile off the board leaves its parent without a child.
  tool->SpawnFullBoard();
  playing_ = false;
  ended_ = false;
  tile_ = tool->kittenData.kittenPos;
  if (!tool->TileObject(tile_) || !tool->kittenParent || tool->kittenParent->ChildCount() == 0) {
    Say("There is no kitten on the board to play with.");
    return false;
  }
  playing_ = true;
  ShowInstruction(true);
  Say("Test-play: walk the kitten to a win tile.");
  return true;
}

void CreatorTestPlay::StopTry() {
  playing_ = false;
  ended_ = false;
  ShowInstruction(false);
  if (LevelCreator_Tumblewick* tool = creator.Get()) tool->SpawnFullBoard();
  Say("Test-play stopped.");
}

void CreatorTestPlay::Step(WalkDirection direction) {
  LevelCreator_Tumblewick* tool = creator.Get();
  if (!playing_ || ended_ || !tool) return;
  const WalkStep step = StepKitten(*tool, tile_, direction);
  Say(DescribeStep(step));
  // SpawnKitten empties the parent before placing, so the kitten is the first child. Below, the
  // direction's number serves as its count of quarter turns: Right is 1, hence 90 degrees.
  engine::GameObject* kitten = tool->kittenParent ? tool->kittenParent->GetChild(0) : nullptr;
  if (!kitten) return;
  // The kitten looks the way it was sent, whether or not it could go.
  kitten->GetTransform().SetRotation(
      engine::Quaternion::Euler(0.0f, 90.0f * static_cast<float>(direction), 0.0f));
  if (!step.Moved()) return;
  tile_ = step.tile;
  if (engine::GameObject* on = tool->TileObject(tile_))
    kitten->GetTransform().SetPosition(on->GetTransform().Position());
  ended_ = step.outcome == WalkStep::Outcome::Won;
}

void CreatorTestPlay::WalkTo(int tile) {
  LevelCreator_Tumblewick* tool = creator.Get();
  if (!playing_ || ended_ || !tool) return;
  if (const auto direction = DirectionBetween(tool->rows, tool->columns, tile_, tile)) {
    Step(*direction);
    return;
  }
  // A pick of the tile the kitten already stands on passes without a message.
  if (tile != tile_) Say("Tile " + std::to_string(tile) + " is more than one step away.");
}

}  // namespace game
