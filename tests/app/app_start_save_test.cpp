/*
 * Starts the built app headless through the shell, twice on one data folder, and compares the save
 * file it leaves. The first start must write three new slots and the language of the German
 * locale; the second, under a French locale, must not change a byte. The fixture gives each test a
 * fresh temporary folder and removes it afterwards.
 */
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdlib.h>
#include <string>

#include <gtest/gtest.h>

#include "game/state/game_manager.h"
#include "game/state/save_file.h"

namespace {

// The game started as a player starts it, in a data folder of its own.
class AppStartTest : public ::testing::Test {
 protected:
  AppStartTest() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "brackenfold-app-XXXXXX").string();
    // mkdtemp replaces the six X's inside `pattern` itself, so `root_` can be set only after the
    // call.
    if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "no temporary folder";
    root_ = pattern;
  }
  ~AppStartTest() override {
    std::error_code ignored;
    // The error_code overload keeps a failed clean-up from throwing out of the destructor.
    std::filesystem::remove_all(root_, ignored);
  }

  int Start(const std::string& locale) {
    // LC_ALL outranks LANG and the other LC_ variables, so the tester's own locale has no say.
    const std::string command = "LC_ALL=" + locale +
                                " '" BRACKENFOLD_APP_PATH "' --headless --frames 2 --data-dir '" +
                                DataFolder().string() + "' 2>/dev/null";
    return std::system(command.c_str());
  }

  [[nodiscard]] std::filesystem::path DataFolder() const { return root_ / "data"; }

 private:
  std::filesystem::path root_;
};

TEST_F(AppStartTest, AFirstStartWritesANewSaveInTheDeviceLanguage) {
  ASSERT_EQ(Start("de_DE.UTF-8"), 0);

  std::ifstream in(DataFolder() / "Brackenfold.gz", std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  game::SaveSlots expected;
  for (int i = 0; i < 3; ++i) expected.slots.push_back(game::GameManager::CreateNewSaveSlot());
  expected.language = 15;
  const game::ShapedSaveSlots saved = game::SaveFile::Decode(bytes, expected);
  ASSERT_TRUE(saved.value) << saved.error;
  EXPECT_TRUE(saved.repairs.empty());
  EXPECT_EQ(*saved.value, expected);

  // A second start reads that file and leaves it as it was.
  ASSERT_EQ(Start("fr_FR.UTF-8"), 0);
  // Had the second start taken its language from the locale again, these bytes would differ.
  std::ifstream again(DataFolder() / "Brackenfold.gz", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(again), std::istreambuf_iterator<char>()),
            bytes);
}

}  // namespace
