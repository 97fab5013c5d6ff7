// SaveGame and LoadGame of a save with progress in all three slots, on the real
// file system with every flush, plus the in-memory encoding and decoding alone.

#include <filesystem>
#include <stdlib.h>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/platform/paths.h"

#include "game/state/game_manager.h"
#include "game/state/save_file.h"

namespace {

using game::GameManager;

// A temporary data folder whose save has every level of every slot played.
class FullSave {
 public:
  FullSave() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "brackenfold-bench-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs the string's own writable buffer, and the
    // pattern then holds the real folder name.
    if (::mkdtemp(pattern.data()) != nullptr) folder_ = pattern;
    // Set before the load and the save below, so both use the temporary folder. The slots are
    // static and outlive each benchmark, hence the reset before loading.
    engine::Paths::SetPersistentDataPath(folder_);
    GameManager::saveslots.reset();
    GameManager::LoadGame();
    for (game::LevelData& slot : GameManager::saveslots->slots) {
      slot.isEmpty = false;
      slot.lastLevelPlayed = 59;
      slot.levelsPlayed = 1234;
      for (int i = 0; i < 60; ++i) {
        slot.starsCollected[i] = 1 + i % 3;
        // Spreads the values over 45 to 444, and the moves over 6 to 95; level 10 gets 45 + 370 =
        // 415 and 6 + 130 % 90 = 46.
        slot.timePlayed[i] = 45 + (i * 37) % 400;
        slot.movesMade[i] = 6 + (i * 13) % 90;
      }
    }
    GameManager::saveslots->currentSaveSlot = 2;
    // Puts the file on disk that BM_LoadGame reads.
    GameManager::SaveGame();
  }
  ~FullSave() {
    // The overload with an error code reports a failed removal there instead of throwing out of
    // the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  // A copy would delete the same folder a second time, or while the other still uses it.
  FullSave(const FullSave&) = delete;
  FullSave& operator=(const FullSave&) = delete;

 private:
  std::filesystem::path folder_;
};

void BM_SaveGame(benchmark::State& state) {
  FullSave save;
  for (auto _ : state) {
    if (!GameManager::SaveGame()) state.SkipWithError("the save failed");
  }
  state.counters["file_bytes"] =
      static_cast<double>(std::filesystem::file_size(GameManager::SavePath()));
}
BENCHMARK(BM_SaveGame)->Unit(benchmark::kMicrosecond);

void BM_LoadGame(benchmark::State& state) {
  FullSave save;
  for (auto _ : state) {
    // Drops the slots of the previous round, so each load starts from none; the reset is part of
    // the measured time.
    GameManager::saveslots.reset();
    GameManager::LoadGame();
    benchmark::DoNotOptimize(GameManager::saveslots);
  }
}
BENCHMARK(BM_LoadGame)->Unit(benchmark::kMicrosecond);

void BM_EncodeSaveSlots(benchmark::State& state) {
  FullSave save;
  for (auto _ : state) benchmark::DoNotOptimize(game::SaveFile::Encode(*GameManager::saveslots));
}
BENCHMARK(BM_EncodeSaveSlots)->Unit(benchmark::kMicrosecond);

void BM_DecodeSaveFile(benchmark::State& state) {
  FullSave save;
  // Encoded once outside the loop, so only decoding is timed; every round decodes into the same
  // slots object.
  const std::string bytes = game::SaveFile::Encode(*GameManager::saveslots);
  for (auto _ : state)
    benchmark::DoNotOptimize(game::SaveFile::Decode(bytes, *GameManager::saveslots));
}
BENCHMARK(BM_DecodeSaveFile)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
