#include "game/state/game_manager.h"

#include "engine/scene/world.h"

namespace game {

int GameManager::GetConvertedLevelNumber() { return level - LevelsPerDifficulty() * difficulty + 1; }

int GameManager::GetDifficultyFromLevel() { return DifficultyOfLevel(level); }

int GameManager::DifficultyOfLevel(int globalLevel) {
  const int n = LevelsPerDifficulty();
  if (globalLevel < n) return 0;
  if (globalLevel < 2 * n) return 1;
  if (globalLevel < 3 * n) return 2;
  if (globalLevel < 4 * n) return 3;
  return 4;
}

std::string GameManager::CurrentScene() {
  const engine::World* world = engine::World::Active();
  return world ? world->ActiveSceneName() : std::string();
}

// Until the save file carries the player's choice, every run is in English.
int GameManager::Language() { return 10; }

void GameManager::ResetRunState() {
  difficulty = 0;
  level = -1;
  previousScene.clear();
  transitionGameActive = false;
}

}  // namespace game
