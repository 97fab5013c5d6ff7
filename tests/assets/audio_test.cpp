// The music and sound keys of the shipped catalog: every clip the audio code asks
// for by name is a sound that reaches an Ogg Vorbis file.

#include <array>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/assets/asset_catalog.h"

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened, or is shorter than four bytes, makes the read fail, so the answer
// is false before any comparison. Only the Ogg container's opening mark is compared; the codec
// inside is not looked at.
bool StartsAsOgg(const fs::path& file) {
  std::array<char, 4> magic{};
  std::ifstream in(file, std::ios::binary);
  return in.read(magic.data(), magic.size()) && std::string(magic.data(), 4) == "OggS";
}

TEST(AudioCatalogTest, EveryMusicAndSoundKeyIsASoundThatReachesAnOggFile) {
  engine::AssetCatalog catalog;
  ASSERT_TRUE(catalog.ReadFile(fs::path(BRACKENFOLD_SOURCE_DIR) / "assets" / "catalog.json"));
  // The list is kept by hand, so a new clip is covered only once its key is added here.
  const std::string keys[] = {
      "Music/Menu",         "Music/Game0",         "Music/Game1",         "Music/Game2",
      "Music/Game3",        "Music/Game4",         "Sounds/PickUp",       "Sounds/Drop",
      "Sounds/Turn",        "Sounds/Victory",      "Sounds/Lose",         "Sounds/Undo",
      "Sounds/Star1",       "Sounds/Star2",        "Sounds/Star3",        "Sounds/Button",
      "Sounds/Back",        "Sounds/Animal/Skunk", "Sounds/Animal/Bunny", "Sounds/Animal/Hedgehog",
      "Sounds/Animal/Owl",  "Sounds/Animal/Duck",  "Sounds/Animal/Frog",  "Sounds/Background0",
      "Sounds/Background1", "Sounds/Background2",  "Sounds/Background3",  "Sounds/Background4",
  };
  for (const std::string& key : keys) {
    const engine::CatalogEntry* entry = catalog.Find(key);
    // A missing key ends the test here because the entry is dereferenced next; the checks below
    // let the loop go on to the other keys.
    ASSERT_NE(entry, nullptr) << key;
    EXPECT_EQ(entry->kind, engine::AssetKind::Sound) << key;
    EXPECT_TRUE(StartsAsOgg(catalog.FullPath(*entry))) << key << " -> " << catalog.FullPath(*entry);
  }
}

}  // namespace
