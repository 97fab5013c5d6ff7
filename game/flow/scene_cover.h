#pragma once
// What covers a switch into a level and who takes it away. A level is entered
// from the menus through its difficulty's story when it is the first of its
// difficulty, behind the loading screen with the difficulty's picture otherwise;
// the title screen and the level select share the rule. The scene that takes
// over hides whichever cover is up.

namespace game {

struct LevelEntry {
  bool story = false;
  int loadingPicture = 0;  // only read when story is false
  bool operator==(const LevelEntry&) const = default;
};

[[nodiscard]] LevelEntry EntryOfLevel(int globalLevel);

// Starts the switch to the puzzle scene for the run's level, the way EntryOfLevel
// says. Without a story transition the loading screen covers a first level too.
void GoToGameLevel(int globalLevel);

// Hides the story transition if it is up (and clears its flag), else the loading screen.
void HideSceneCover();

// Whether the story transition or the loading screen is up, or on its way up or
// down: a scene switch may be under way behind it, and it still catches taps.
[[nodiscard]] bool SceneCoverIsUp();

}  // namespace game
