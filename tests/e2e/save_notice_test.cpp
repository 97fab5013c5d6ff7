// A save that cannot be written or read, through the real executable: the game
// plays on, the player is told once on the message popup, and the file on disk
// is never touched by a failed write.

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

class SaveNoticeTest : public testing::Test {
 protected:
  // The exit status of a headless run with its save in the test's folder, on a
  // device in `locale`.
  int Run(const std::string& locale, const std::string& arguments) {
    const std::string command = "LC_ALL=" + locale + " timeout 120 " +
                                std::string(BRACKENFOLD_APP_PATH) + " --headless " + arguments +
                                " --data-dir " + (folder_ / "data").string() + " >/dev/null 2>" +
                                (folder_ / "stderr.txt").string();
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Script(const std::string& text) {
    std::ofstream(folder_ / "script.txt") << text;
    return (folder_ / "script.txt").string();
  }
  std::string Path(const std::string& name) const { return (folder_ / name).string(); }
  nlohmann::json Message(const std::string& dump) const {
    std::ifstream in(folder_ / dump);
    return nlohmann::json::parse(in, nullptr, false)["overlays"]["message"];
  }
  std::string SaveBytes() const {
    std::ifstream in(folder_ / "data" / "Brackenfold.gz", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  std::string StateAt(int frame, const std::string& name) const {
    return std::to_string(frame) + " state " + Path(name) + "\n";
  }
  // Settings answers once the title has taken the cover away (about frame 92);
  // Sound writes the save at once, and again later.
  std::string PressSound() const {
    return StateAt(128, "before.json") +
           "130 press Titlescreen/Menu/Settings\n132 press Titlescreen/Settings/Sound\n" +
           StateAt(150, "told.json") + "300 press Titlescreen/Settings/Sound\n" +
           StateAt(310, "again.json");
  }

  testing_support::TempFolder folder_{"brackenfold-save-notice"};
};

TEST_F(SaveNoticeTest, ASaveThatCannotBeWrittenIsToldOnceInTheLanguageOfTheSave) {
  ASSERT_EQ(Run("de_DE.UTF-8", "--frames 2"), 0) << "a first start makes a German save";
  const std::string saved = SaveBytes();
  ASSERT_FALSE(saved.empty());

  ASSERT_EQ(
      Run("en_GB.UTF-8", "--frames 320 --dev-fail-save write --script " + Script(PressSound())), 0);

  EXPECT_EQ(Message("before.json")["visible"], false) << "a good start says nothing";
  const nlohmann::json told = Message("told.json");
  EXPECT_EQ(told["visible"], true);
  EXPECT_EQ(told["kind"], "notice");
  EXPECT_EQ(told["text"],
            "Dein Fortschritt kann gerade nicht gespeichert werden.\n"
            "Deine bisherigen Sterne sind sicher.");
  EXPECT_EQ(Message("again.json")["visible"], false) << "once a run";
  EXPECT_EQ(SaveBytes(), saved);
}

TEST_F(SaveNoticeTest, ASaveThatCannotBeReadIsToldAtTheStartInTheDeviceLanguageAndKept) {
  ASSERT_EQ(Run("de_DE.UTF-8", "--frames 2"), 0);
  const std::string saved = SaveBytes();

  ASSERT_EQ(Run("en_GB.UTF-8", "--frames 320 --dev-fail-save read --script " +
                                   Script(StateAt(20, "start.json") + PressSound())),
            0);

  const nlohmann::json start = Message("start.json");
  EXPECT_EQ(start["visible"], true) << "over the logo";
  EXPECT_EQ(start["kind"], "notice");
  EXPECT_EQ(start["text"], "Your progress can't be saved right now.\nYour stars so far are safe.");
  EXPECT_EQ(Message("told.json")["visible"], false) << "the refused saves tell nothing more";
  EXPECT_EQ(SaveBytes(), saved) << "left for a start that can read it";

  // The next start gets it all back, in German, and says nothing.
  ASSERT_EQ(Run("en_GB.UTF-8", "--frames 130 --state-out " + Path("back.json")), 0);
  std::ifstream in(Path("back.json"));
  const nlohmann::json back = nlohmann::json::parse(in, nullptr, false);
  EXPECT_EQ(back["title"]["language"], 15);
  EXPECT_EQ(back["overlays"]["message"]["visible"], false);
}

}  // namespace
