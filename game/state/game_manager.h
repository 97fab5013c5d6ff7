#pragma once
// The app's shared run state: the level and difficulty in play, the fixed numbers
// of the level layout, a few thresholds and flags that several scenes share, and
// the pre-made waits that every timed sequence yields. It lives for the whole run.

#include <string>

#include "engine/core/math.h"
#include "engine/core/sequence.h"

namespace game {

// Difficulty numbered from 1, with 0 for none; the music uses this form.
enum class DifficultyState { Undefined = 0, Starter = 1, Junior = 2, Expert = 3, Master = 4, Wizard = 5 };

class GameManager {
 public:
  // Run values, not saved.
  static inline int difficulty = 0;
  static inline int level = -1;
  static inline const int totalLevels = 60;
  static inline const int totalDiff = 5;
  static inline const int baseGoalTime = 45;
  static inline const float smallScreenAspectZone = 1.6f;
  static inline const float wideScreenAspectZone = 1.9f;
  static inline const float minLoadingTime = 3.0f;
  static inline const std::string gameId = "Brackenfold";
  static inline std::string previousScene;
  static inline bool transitionGameActive = false;
  static inline const engine::Vector3 vector3zero = engine::Vector3::Zero();
  static inline const engine::Vector3 vector3one = engine::Vector3::One();

  // The shared waits, counted in scaled game time.
  static inline const engine::Wait waitFor25Ms{0.025f};
  static inline const engine::Wait waitFor50Ms{0.05f};
  static inline const engine::Wait waitFor100Ms{0.1f};
  static inline const engine::Wait waitFor175Ms{0.175f};
  static inline const engine::Wait waitFor250Ms{0.25f};
  static inline const engine::Wait waitFor500Ms{0.5f};
  static inline const engine::Wait waitFor750Ms{0.75f};
  static inline const engine::Wait waitFor1s{1.0f};
  static inline const engine::Wait waitFor2s{2.0f};
  static inline const engine::Wait waitFor3s{3.0f};
  static inline const engine::Wait waitFor4s{4.0f};
  static inline const engine::Wait waitFor5s{5.0f};
  static inline const engine::Wait waitFor6s{6.0f};
  static inline const engine::Wait waitFor10s{10.0f};

  [[nodiscard]] static const std::string& GameId() { return gameId; }
  [[nodiscard]] static int TotalLevels() { return totalLevels; }
  [[nodiscard]] static int TotalDifficulties() { return totalDiff; }
  [[nodiscard]] static int BaseGoalTime() { return baseGoalTime; }
  [[nodiscard]] static int LevelsPerDifficulty() { return totalLevels / totalDiff; }

  // The number shown to the player, 1 to 12 within the stored difficulty.
  [[nodiscard]] static int GetConvertedLevelNumber();
  // The difficulty index of the current level: below 0 counts as 0, 60 and up as 4.
  [[nodiscard]] static int GetDifficultyFromLevel();
  [[nodiscard]] static int DifficultyOfLevel(int globalLevel);
  // The name of the active scene, or "" before any scene is loaded.
  [[nodiscard]] static std::string CurrentScene();

  // The saved language, as a platform language code (10 is English).
  static int Language();

  // Puts the run values back to their first state; for tests and a fresh run.
  static void ResetRunState();
};

}  // namespace game
