// The parental gate through the real executable: a script's two wrong answers
// bring the wait, and the script steps through it in game time to a fresh question.

#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/wait.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Each test writes a timed script, runs the executable headless on it in a child process, then
// reads back the JSON dumps the script asked for. Script, save data, dumps and stderr share one
// temporary folder, made anew for each test, so no run starts from another's save. Dumps can be
// read only after Run has returned.
class ParentalGateRunTest : public testing::Test {
 protected:
  int Run(const std::string& script, int frames) {
    std::ofstream(folder_ / "script.txt") << script;
    const std::string command =
        "timeout 120 " + std::string(BRACKENFOLD_APP_PATH) + " --headless --frames " +
        std::to_string(frames) + " --script " + (folder_ / "script.txt").string() + " --data-dir " +
        (folder_ / "data").string() + " >/dev/null 2>" + (folder_ / "stderr.txt").string();
    const int status = std::system(command.c_str());
    // A run cut off by `timeout` exits with 124, so it fails a check for 0 too; -1 means the shell
    // itself did not exit normally.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string State(int frame, const std::string& name) const {
    return std::to_string(frame) + " state " + (folder_ / (name + ".json")).string() + "\n";
  }
  nlohmann::json Dump(const std::string& name) const {
    std::ifstream in(folder_ / (name + ".json"));
    // With exceptions off, a missing or broken dump gives a discarded value instead of throwing
    // here.
    return nlohmann::json::parse(in, nullptr, false);
  }
  // The fallback text lets a test assert that a widget is absent.
  static std::string Text(const nlohmann::json& dump, const std::string& path) {
    for (const nlohmann::json& widget : dump["widgets"])
      if (widget["path"] == "Titlescreen/" + path) return widget["text"];
    return "(not shown)";
  }

  testing_support::TempFolder folder_{"brackenfold-gate-run"};
};

TEST_F(ParentalGateRunTest, AScriptStepsThroughTheWaitToTheNextQuestion) {
  // No question has 5 for its answer; the second miss, at frame 144, starts the wait.
  const std::string script =
      "130 press Titlescreen/Menu/Settings\n"
      "134 press Titlescreen/Settings/Privacy\n"
      "136 press Titlescreen/Gate/Card/Pad/5\n"
      "138 press Titlescreen/Gate/Card/Pad/OK\n"
      "140 press Titlescreen/Settings/Privacy\n"
      "142 press Titlescreen/Gate/Card/Pad/5\n"
      "144 press Titlescreen/Gate/Card/Pad/OK\n" +
      State(150, "waiting") + State(1060, "asked");
  // At 30 frames a second the 30 s wait lasts 900 frames, from 144 to about 1044, so the dump at
  // 1060 comes just after it. The frame count must reach the last dump's frame.
  ASSERT_EQ(Run(script, 1060), 0);

  const nlohmann::json waiting = Dump("waiting");
  EXPECT_EQ(waiting["title"]["gate"]["open"], true);
  EXPECT_EQ(waiting["title"]["gate"]["wait"], 30);
  EXPECT_EQ(waiting["title"]["gate"]["question"], "");
  EXPECT_EQ(Text(waiting, "Gate/Card/Countdown"), "00:30");
  EXPECT_EQ(Text(waiting, "Gate/Card/Pad/OK"), "(not shown)");

  const nlohmann::json asked = Dump("asked");
  EXPECT_EQ(asked["title"]["gate"]["wait"], 0);
  EXPECT_NE(asked["title"]["gate"]["question"], "");
  EXPECT_EQ(Text(asked, "Gate/Card/Pad/OK"), "OK");
  // Privacy was pressed twice, but no right answer was given.
  EXPECT_TRUE(asked["links"].empty());
}

}  // namespace
