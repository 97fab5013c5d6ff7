#pragma once
// The reckoning of a won level: its stars from the seconds played, the time as
// the win popup shows it, and the recording of the result in the current save
// slot, which keeps the best of every win and never takes anything back.

#include <string>

namespace game {

// Stars for a win of global level `level` (0 to 59) in `difficulty` after
// `seconds`: 3 up to the level's goal, 2 up to one base time past it, else 1.
// The very first level always gives 3.
[[nodiscard]] int StarsForWin(int level, int difficulty, int seconds);
// The goal in seconds: the base time, two seconds per level before this one and
// one base time per difficulty.
[[nodiscard]] int GoalSeconds(int level, int difficulty);
// The difficulty's caption, not translated: its name ("Junior"), and the last
// difficulty's for any index outside the others.
[[nodiscard]] const char* DifficultyCaption(int difficulty);
// Minutes and seconds, two digits each at least: 65 gives "01:05", 6000 "100:00".
[[nodiscard]] std::string PlayTimeText(int seconds);

struct LevelRecord {
  int starsBefore = -1;  // what the slot held for the level before this win
  bool changed = false;  // something improved or a level was opened: the file needs writing
};

// Keeps the best stars, the shortest time and the fewest moves of `level` in the
// current slot (a stored 0 time or 0 moves is no record yet) and opens the next
// level when it is still locked. Leaves the save file alone.
LevelRecord RecordWin(int level, int stars, int seconds, int moves);

}  // namespace game
