#include "game/ui/level_result.h"

#include <cmath>
#include <cstddef>

#include "game/state/difficulties.h"
#include "game/state/game_manager.h"

namespace game {

int GoalSeconds(int level, int difficulty) {
  const int base = GameManager::baseGoalTime;
  // Rounded half to even, as the design reckons it; 2 for a base of 45 seconds.
  const int step = static_cast<int>(std::nearbyint(static_cast<float>(base) / 22.5f));
  return base + level * step + base * difficulty;
}

int StarsForWin(int level, int difficulty, int seconds) {
  if (level == 0 && difficulty == 0) return 3;
  const int goal = GoalSeconds(level, difficulty);
  if (seconds <= goal) return 3;
  if (seconds <= goal + GameManager::baseGoalTime) return 2;
  return 1;
}

const char* DifficultyCaption(int difficulty) {
  const bool named = difficulty >= 0 && difficulty < kDifficultyCount;
  return named ? kDifficulties[static_cast<std::size_t>(difficulty)].name
               : kDifficulties.back().name;
}

std::string PlayTimeText(int seconds) {
  if (seconds < 0) seconds = 0;
  const int minutes = seconds / 60;
  const int rest = seconds % 60;
  std::string text;
  if (minutes < 10) text += '0';
  text += std::to_string(minutes);
  text += rest < 10 ? ":0" : ":";
  text += std::to_string(rest);
  return text;
}

LevelRecord RecordWin(int level, int stars, int seconds, int moves) {
  LevelRecord record;
  record.starsBefore = GameManager::GetStars(level);
  const int timeBefore = GameManager::GetTimePlayed(level);
  const int movesBefore = GameManager::GetMovesMade(level);
  if (stars > record.starsBefore) {
    GameManager::SetStars(level, stars);
    record.changed = true;
  }
  if (timeBefore == 0 || seconds < timeBefore) {
    GameManager::SetTimePlayed(level, seconds);
    record.changed = true;
  }
  if (movesBefore == 0 || moves < movesBefore) {
    GameManager::SetMovesMade(level, moves);
    record.changed = true;
  }
  // Only a locked level is opened: a next level won in under a second has a
  // stored time of 0 and must keep its stars.
  const int next = level + 1;
  if (next < GameManager::totalLevels && GameManager::GetStars(next) == -1) {
    GameManager::SetStars(next, 0);
    record.changed = true;
  }
  return record;
}

}  // namespace game
