// The real executable, started as a player or a script would start it.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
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
}

}  // namespace
