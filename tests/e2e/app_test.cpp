// The real executable, started as a player or a script would start it.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace {

int RunApp(const std::string& arguments) {
  const std::string command = std::string(BRACKENFOLD_APP_PATH) + " " + arguments + " >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(AppTest, HeadlessRunOfNinetyFramesExitsCleanly) {
  const std::string dataDir = testing::TempDir() + "brackenfold-app-test";
  EXPECT_EQ(RunApp("--headless --frames 90 --data-dir " + dataDir), 0);
}

TEST(AppTest, BadCommandLinesExitWithTwo) {
  EXPECT_EQ(RunApp("--no-such-flag"), 2);
  EXPECT_EQ(RunApp("--headless --frames lots"), 2);
  EXPECT_EQ(RunApp("--frames"), 2);
  EXPECT_EQ(RunApp("--help"), 0);
  EXPECT_EQ(RunApp("--headless --level 60"), 2);
  EXPECT_EQ(RunApp("--headless --size 1280by720"), 2);
}

TEST(AppTest, AScriptThatCannotBeReadStopsTheRunWithTwoAndNamesTheLine) {
  const std::string folder = testing::TempDir();
  const std::string script = folder + "bad-script.txt";
  {
    std::ofstream out(script);
    out << "10 touch-down 100 100\n12 wiggle 3\n";
  }
  const std::string log = folder + "bad-script.log";
  const std::string command = std::string(BRACKENFOLD_APP_PATH) + " --headless --level 0 --frames 30 --data-dir " +
                              folder + "bad-script-data --script " + script + " 2>" + log;
  const int status = std::system(command.c_str());
  EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 2);
  std::ifstream in(log);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("line 2: unknown command 'wiggle'"), std::string::npos) << text;
  EXPECT_EQ(RunApp("--headless --script /no/such/script.txt"), 2);
}

}  // namespace
