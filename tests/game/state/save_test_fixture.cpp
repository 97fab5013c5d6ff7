/*
 * Gives each save test its own temporary folder and clears what GameManager holds before and after
 * the test. The constructor points the data path at the folder and sets the locale before that
 * reset; the destructor resets first, then restores the locale and deletes the folder. The other
 * helpers handle the save files as raw bytes or as a decoded record.
 */
#include "tests/game/state/save_test_fixture.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "engine/platform/paths.h"

#include "game/state/game_manager.h"
#include "game/state/save_file.h"

namespace testing_support {
namespace {

void ResetSavedState() {
  game::GameManager::UnloadGame();
  game::GameManager::SetSaveFileSystem(nullptr);
  game::GameManager::SetVolumeListener(nullptr);
  game::GameManager::ResetRunState();
}

}  // namespace

SaveFolderTest::SaveFolderTest() {
  // mkdtemp overwrites the six X in place, so the pattern is a writable string and holds the
  // folder's real name afterwards.
  std::string pattern =
      (std::filesystem::temp_directory_path() / "brackenfold-save-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "no temporary folder";
  folder_ = pattern;
  engine::Paths::SetPersistentDataPath(folder_);
  // Copied before setenv runs, which may invalidate the pointer. It stays empty when LC_ALL was
  // unset, so that the destructor unsets it again.
  if (const char* locale = std::getenv("LC_ALL")) previousLocale_ = locale;
  SetDeviceLocale("en_GB.UTF-8");
  ResetSavedState();
}

SaveFolderTest::~SaveFolderTest() {
  ResetSavedState();
  if (previousLocale_) {
    ::setenv("LC_ALL", previousLocale_->c_str(), 1);
  } else {
    ::unsetenv("LC_ALL");
  }
  // With an error code, a failed removal does not throw out of the destructor, which would end the
  // process.
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

std::filesystem::path SaveFolderTest::SavePath() { return game::GameManager::SavePath(); }
std::filesystem::path SaveFolderTest::CorruptPath() {
  return game::SaveFile::CorruptPath(SavePath());
}
std::filesystem::path SaveFolderTest::TempPath() { return game::SaveFile::TempPath(SavePath()); }

std::string SaveFolderTest::ReadBytes(const std::filesystem::path& path) {
  // A file that cannot be opened reads as an empty string.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void SaveFolderTest::WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::string> SaveFolderTest::FolderContents() const {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
    if (entry.path() != game::GameManager::SaveLockPath()) names.push_back(entry.path().filename());
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::optional<game::SaveSlots> SaveFolderTest::ReadSaveFile() {
  game::ShapedSaveSlots decoded = game::SaveFile::Decode(ReadBytes(SavePath()), FullState());
  if (!decoded.value || !decoded.repairs.empty()) return std::nullopt;
  return decoded.value;
}

void SaveFolderTest::SetDeviceLocale(const char* locale) { ::setenv("LC_ALL", locale, 1); }

game::SaveSlots SaveFolderTest::FullState() {
  game::SaveSlots state;
  for (int s = 0; s < 3; ++s) {
    game::LevelData slot = game::GameManager::CreateNewSaveSlot();
    slot.isEmpty = false;
    slot.lastLevelPlayed = 59 - s;
    slot.levelsPlayed = 120 + s;
    // Values depend on slot and index, so that misplaced data shows: slot 1, index 10 gets 1 + 11
    // % 3 = 3 stars, time 30 + 70 + 1 = 101 and 15 moves.
    for (int i = 0; i < 60; ++i) {
      slot.starsCollected[i] = 1 + (i + s) % 3;
      slot.timePlayed[i] = 30 + i * 7 + s;
      slot.movesMade[i] = 4 + i + s;
    }
    state.slots.push_back(slot);
  }
  state.currentSaveSlot = 1;
  state.soundVolume = 0.0f;
  state.musicVolume = 1.0f;
  state.language = 15;
  state.hideClock = true;
  state.calmMotion = true;
  state.calmMotionChosen = true;
  return state;
}

}  // namespace testing_support
