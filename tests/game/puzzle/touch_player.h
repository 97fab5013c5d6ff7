#pragma once
// Plays a level of the puzzle fixture's scene with touches in screen pixels, as a
// child would: taps to turn a piece in its slot, then a drag that drops it with
// its first cell over the tile it belongs on.

#include <string>
#include <vector>

#include "tests/game/puzzle/puzzle_fixture.h"
#include "tests/support/puzzle_driver.h"

namespace testing_support {

class TouchPlayer {
 public:
  explicit TouchPlayer(PuzzleFixture& fixture, std::function<void(int)> step)
      : fixture_(fixture), step_(std::move(step)) {}

  // False with the reason when a piece does not land where the placement says.
  bool Play(const std::vector<PiecePlacement>& placements, std::string& why);

 private:
  void Tap(engine::Vector2 at);
  PuzzleFixture& fixture_;
  std::function<void(int)> step_;
};

}  // namespace testing_support
