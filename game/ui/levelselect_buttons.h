#pragma once
// The level grid of the level select: the twelve levels of one difficulty in
// rows (six a row on wide screens), each with its number, a lock when closed and
// the stars won so far, and five difficulty tabs. Switching the difficulty also swaps the
// scenery behind the panel, through the title screen. The arrow keys only ever
// lead onto open levels.
//
// Its object has the twelve level buttons as children 0 to 11 in grid order (the
// top row first); each has its number text as child 0, its lock as child 1 and,
// as child 2, the one-, two- and three-star displays.

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/sequence.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text_widget.h"

#include "game/state/difficulties.h"

namespace game {

class TitleScreen;

inline constexpr int kLevelButtonCount = 12;
inline constexpr int kLevelsPerRow = 6;

// Where the arrow keys lead from level button `index` when buttons 0 to
// `lastOpen` are open and the grid has `perRow` buttons a row: a button index,
// kNoNeighbour, or kToFirstTab (down out of the grid, onto the first difficulty
// tab).
struct LevelNeighbours {
  static constexpr int kNoNeighbour = -1;
  static constexpr int kToFirstTab = -2;
  int up = kNoNeighbour;
  int down = kNoNeighbour;
  int left = kNoNeighbour;
  int right = kNoNeighbour;
  bool operator==(const LevelNeighbours&) const = default;
};
[[nodiscard]] LevelNeighbours NeighboursOf(int index, int lastOpen, int perRow = kLevelsPerRow);

class LevelselectButtons final : public engine::Component {
 public:
  static inline engine::Ref<LevelselectButtons> current;

  // Refreshes the grid for a difficulty, after swapping the scenery (all but the
  // first refresh, which relies on the title screen's start-up). A call while a
  // refresh runs is dropped.
  void SetButtons(int dif);
  // The arrow keys follow the grid's rows when the screen's shape re-arranges it.
  void SetLevelsPerRow(int perRow);

  // Designer data.
  engine::Ref<engine::TextWidget> indicatorDifficulty;
  std::array<engine::Color, kDifficultyCount> buttonColors{};
  // The level numbers' ink on each difficulty's button colour.
  std::array<engine::Color, kDifficultyCount> numberColors{};
  engine::Ref<engine::Button> btnDifStarter;
  std::array<engine::Ref<engine::Image>, kDifficultyCount> indicatorButtons{};
  engine::Color indicatorColorOn = engine::Color::White();
  engine::Color indicatorColorOff{0.7f, 0.7f, 0.7f, 1.0f};
  engine::Ref<TitleScreen> titlescreen;

  int difficulty = 0;
  // Per level button, collected from the children when enabled.
  std::vector<engine::Ref<engine::Button>> buttons;
  std::vector<engine::Ref<engine::Image>> buttonImgs;
  std::vector<engine::Ref<engine::TextWidget>> levelTexts;
  std::vector<engine::Ref<engine::GameObject>> locks;
  std::vector<engine::Ref<engine::GameObject>> stars1;
  std::vector<engine::Ref<engine::GameObject>> stars2;
  std::vector<engine::Ref<engine::GameObject>> stars3;
  bool isBusy = false;
  bool isSetup = true;
  // The last open level button of the difficulty shown; -1 before counting.
  int buttonToSelect = -1;

 protected:
  void OnCreate() override;
  void OnEnable() override;

 private:
  // A member sequence, started on this grid only.
  engine::Sequence Refresh(int dif);
  void ShowLevels(int dif);
  void SetNavigation();

  bool collected_ = false;
  int levelsPerRow_ = kLevelsPerRow;
};

}  // namespace game
