// One child's way through the whole app, through the real executable, checked at
// each step in the state dump and the save file: the first start, a save slot, the
// first level won, the level select on two difficulties, the languages, the music
// switched off, and the slot deleted again.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <sys/wait.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/platform/paths.h"

#include "game/state/game_manager.h"
#include "game/ui/level_result.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using game::GameManager;

// Where the title screen first answers (about frame 92), where the Starter story
// allows a skip (about frame 210), and where level 1 answers to the finger after
// the story is skipped.
constexpr int kFirstPress = 130;
constexpr int kFirstSkipTap = 219;
constexpr int kLevelWinOffset = 330;

class WholeAppTest : public testing::Test {
 protected:
  int Run(const std::string& script, int frames, const std::string& extra = "") {
    std::ofstream(folder_ / "script.txt") << script;
    const std::string command =
        "timeout 120 " + std::string(BRACKENFOLD_APP_PATH) + " --headless --frames " +
        std::to_string(frames) + " --script " + (folder_ / "script.txt").string() + " --data-dir " +
        Data().string() + " " + extra + " >/dev/null 2>" + (folder_ / "stderr.txt").string();
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  fs::path Data() const { return folder_ / "data"; }
  std::string State(int frame, const std::string& name) const {
    return std::to_string(frame) + " state " + (folder_ / (name + ".json")).string() + "\n";
  }
  nlohmann::json Dump(const std::string& name) const {
    std::ifstream in(folder_ / (name + ".json"));
    return nlohmann::json::parse(in, nullptr, false);
  }
  static nlohmann::json Widget(const nlohmann::json& dump, const std::string& path) {
    for (const nlohmann::json& widget : dump["widgets"])
      if (widget["path"] == path) return widget;
    return nullptr;
  }
  // The save file as the game reads it.
  game::SaveSlots Saved() {
    engine::Paths::SetPersistentDataPath(Data());
    GameManager::UnloadGame();
    GameManager::LoadGame();
    game::SaveSlots saved = *GameManager::saveslots;
    GameManager::UnloadGame();
    return saved;
  }
  // The shipped script that wins level 1, moved to where level 1 starts here.
  static std::string LevelOneWin() {
    std::ifstream in(fs::path(BRACKENFOLD_SOURCE_DIR) / "tests/scripts/level1_win.txt");
    std::ostringstream out;
    std::string line;
    while (std::getline(in, line)) {
      if (line.empty() || line[0] == '#') continue;
      const std::size_t space = line.find(' ');
      out << std::stoi(line.substr(0, space)) + kLevelWinOffset << line.substr(space) << "\n";
    }
    return out.str();
  }
  static double Level(const fs::path& wav, double from, double to) {
    std::ifstream in(wav, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto first = 44 + static_cast<std::size_t>(from * 48000) * 4;
    const auto last = std::min(bytes.size(), 44 + static_cast<std::size_t>(to * 48000) * 4);
    double sum = 0.0;
    std::size_t count = 0;
    for (std::size_t at = first; at + 1 < last; at += 2, ++count) {
      const auto sample = static_cast<std::int16_t>(
          static_cast<unsigned char>(bytes[at]) | (static_cast<unsigned char>(bytes[at + 1]) << 8));
      sum += (sample / 32768.0) * (sample / 32768.0);
    }
    return count ? 10.0 * std::log10(sum / static_cast<double>(count) + 1e-18) : -180.0;
  }

  testing_support::TempFolder folder_{"brackenfold-whole-app"};
};

TEST_F(WholeAppTest, AChildsWayThroughTheApp) {
  // 1 to 3: no save file; Play leads to the slots, slot 2 to the level select, and
  // Starter level 1 comes through its story, which two taps and the skip button
  // skip, and is won.
  const int p = kFirstPress;
  ASSERT_EQ(Run(State(p - 1, "start") + std::to_string(p) + " press Titlescreen/Menu/Play\n" +
                    State(p + 2, "slots") + std::to_string(p + 2) +
                    " press Titlescreen/Saveslots/Slot2\n" + State(p + 4, "levels") +
                    std::to_string(p + 4) +
                    " press Titlescreen/Levelselect/Scroll/Content/Grid/Level1\n" +
                    State(p + 14, "story") + std::to_string(kFirstSkipTap) +
                    " press TransitionGame/Skip/Catcher\n" + std::to_string(kFirstSkipTap + 10) +
                    " press TransitionGame/Skip/Catcher\n" + std::to_string(kFirstSkipTap + 25) +
                    " press TransitionGame/Skip/Button\n" + LevelOneWin(),
                600, "--state-out " + (folder_ / "won.json").string()),
            0);
  const nlohmann::json start = Dump("start");
  EXPECT_EQ(start["title"]["panel"], "Menu");
  EXPECT_EQ(Widget(start, "Titlescreen/Menu/Play/PlayText")["text"], "Play");
  EXPECT_EQ(Widget(start, "Titlescreen/Menu/LoadGame")["interactable"], false);
  const nlohmann::json slots = Dump("slots");
  EXPECT_EQ(slots["title"]["panel"], "Saveslots");
  EXPECT_EQ(Widget(slots, "Titlescreen/Saveslots/Title")["text"], "Choose your game");
  EXPECT_EQ(Dump("levels")["title"]["panel"], "Levelselect");
  EXPECT_EQ(Dump("levels")["title"]["currentSlot"], 1);
  EXPECT_EQ(Dump("story")["overlays"]["story"]["showing"], true);
  const nlohmann::json won = Dump("won");
  EXPECT_EQ(won["scene"], "Brackenfold");
  EXPECT_EQ(won["level"], 0);
  EXPECT_EQ(won["events"]["gameWinEvent"], 1);

  // The win is recorded in slot 2 as a child's: 3 stars, its time, level 2 opened.
  const game::SaveSlots afterWin = Saved();
  EXPECT_EQ(afterWin.slots[1].starsCollected[0], 3);
  EXPECT_EQ(afterWin.slots[1].starsCollected[1], 0);
  EXPECT_EQ(afterWin.slots[1].levelsPlayed, 1);
  const int secondsWon = afterWin.slots[1].timePlayed[0];

  // 4 to 9.
  std::string script =
      State(p - 1, "menu") + std::to_string(p) + " press Titlescreen/Menu/LoadGame\n" +
      State(p + 2, "summary") + std::to_string(p + 2) + " press Titlescreen/Saveslots/Slot2\n" +
      State(p + 4, "starter") + std::to_string(p + 5) +
      " press Titlescreen/Levelselect/Tabs/Junior\n" + State(p + 12, "junior") +
      std::to_string(p + 13) + " press Titlescreen/Levelselect/Tabs/Starter\n" +
      State(p + 20, "back") + std::to_string(p + 21) + " press Titlescreen/Levelselect/Back\n" +
      std::to_string(p + 23) + " press Titlescreen/Menu/Settings\n";
  for (int i = 0; i < 5; ++i) {
    const int at = p + 25 + 3 * i;
    script += std::to_string(at) + " press Titlescreen/Settings/Language\n" +
              State(at + 2, "language" + std::to_string(i));
  }
  const int music = p + 41;
  script += std::to_string(music) + " press Titlescreen/Settings/Music\n" +
            std::to_string(music + 3) + " press Titlescreen/Settings/Back\n" +
            std::to_string(music + 5) + " press Titlescreen/Menu/LoadGame\n" +
            std::to_string(music + 7) + " press Titlescreen/Saveslots/Delete2\n" +
            State(music + 9, "confirm") + std::to_string(music + 10) +
            " press Titlescreen/Saveslots/Confirm2/Yes\n" + State(music + 12, "deleted");
  ASSERT_EQ(Run(script, 280, "--audio-out " + (folder_ / "run.wav").string()), 0);

  const nlohmann::json menu = Dump("menu");
  EXPECT_EQ(Widget(menu, "Titlescreen/Menu/Play/ContinueText")["text"], "Continue");
  EXPECT_EQ(Widget(menu, "Titlescreen/Menu/LoadGame")["interactable"], true);
  const nlohmann::json summary = Dump("summary")["title"]["slots"][1];
  EXPECT_EQ(summary["text"],
            "Stars\n<size=60>3/180</size>\nLevels played\n<size=60>1</size>\n"
            "Time played\n<size=60>" +
                game::PlayTimeText(secondsWon) + "</size>");
  const nlohmann::json starter = Dump("starter")["title"]["levelSelect"];
  EXPECT_EQ(starter["caption"], "Starter");
  EXPECT_EQ(starter["levels"][0]["stars"], 3);
  EXPECT_EQ(starter["levels"][1]["locked"], false) << "level 2 is open";
  EXPECT_EQ(starter["levels"][2]["locked"], true) << "level 3 is locked";
  EXPECT_EQ(Dump("junior")["title"]["levelSelect"]["caption"], "Junior");
  EXPECT_EQ(Dump("junior")["title"]["scenery"], 1) << "the scenery swapped";
  EXPECT_EQ(Dump("back")["title"]["scenery"], 0);
  const char* names[] = {"Nederlands", "Français", "Deutsch", "Español", "English"};
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(Dump("language" + std::to_string(i))["title"]["languageName"], names[i]);
  EXPECT_EQ(Dump("confirm")["title"]["deleteConfirmation"], 1);
  const nlohmann::json deleted = Dump("deleted")["title"];
  EXPECT_EQ(deleted["currentSlot"], -1);
  EXPECT_EQ(deleted["slots"][1]["inUse"], false);

  // The music is off in the file and in what was heard, once the button's own
  // sound and the music's fade have passed.
  const game::SaveSlots saved = Saved();
  EXPECT_EQ(saved.musicVolume, 0.0f);
  EXPECT_TRUE(saved.slots[1].isEmpty);
  EXPECT_EQ(saved.currentSaveSlot, -1);
  EXPECT_GT(Level(folder_ / "run.wav", 4.0, 5.0), -40.0) << "the menu music before";
  EXPECT_LT(Level(folder_ / "run.wav", 7.5, 9.0), -90.0) << "no music after";
}

}  // namespace
