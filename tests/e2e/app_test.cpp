// The real executable, started as a player or a script would start it.

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// How a run ended: its exit code, or -1 when it did not exit normally, and all it wrote to stderr.
struct Outcome {
  int status = -1;
  std::string err;
};

class AppTest : public testing::Test {
 protected:
  // Runs the app with its data in the test's folder; a run that hangs is ended
  // after a while and counts as killed.
  Outcome Run(const std::string& arguments) {
    // Each run overwrites this file, so a test that needs the text of an earlier run keeps its
    // Outcome.
    const fs::path err = folder_ / "stderr.txt";
    // The line goes through the shell, so callers must quote empty values and paths with spaces
    // themselves. --data-dir is added last, where an option lacking its value would swallow it.
    // After 60 seconds timeout stops the app and exits with 124, which matches none of the codes
    // expected here.
    const std::string command = "timeout 60 " + std::string(BRACKENFOLD_APP_PATH) + " " +
                                arguments + " --data-dir " + (folder_ / "data").string() +
                                " >/dev/null 2>" + err.string();
    const int status = std::system(command.c_str());
    std::ifstream in(err);
    // std::system returns a wait status and not the exit code, so it has to be unpacked: an exit
    // with 2 usually arrives as 512.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1,
            std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>())};
  }

  fs::path Write(const std::string& name, const std::string& text) {
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the path is handed to a run.
    std::ofstream(folder_ / name, std::ios::binary) << text;
    return folder_ / name;
  }

  // One folder for the whole test: its runs share the data folder, and a later run sees what an
  // earlier one saved.
  testing_support::TempFolder folder_{"brackenfold-app-test"};
};

TEST_F(AppTest, HeadlessRunOfNinetyFramesExitsCleanly) {
  EXPECT_EQ(Run("--headless --frames 90").status, 0);
}

TEST_F(AppTest, BadCommandLinesExitWithTwo) {
  EXPECT_EQ(Run("--no-such-flag").status, 2);
  EXPECT_EQ(Run("--headless --frames lots").status, 2);
  // Help that was asked for is not an error, so it exits with 0 among all these 2s.
  EXPECT_EQ(Run("--help").status, 0);
  EXPECT_EQ(Run("--headless --level 60").status, 2);
  EXPECT_EQ(Run("--headless --size 1280by720").status, 2);
  // A delay must be a key, an equals sign and a number of zero or more: these lack the number,
  // lack the key, are negative, are not a number, or carry a unit.
  for (const char* delay :
       {"Puzzle/Skunk", "=3", "Puzzle/Skunk=-1", "Puzzle/Skunk=nan", "Puzzle/Skunk=3s"})
    EXPECT_EQ(Run(std::string("--headless --dev-delay-asset '") + delay + "'").status, 2) << delay;
  // The quotes pass an empty argument. Without them the shell would drop it, and the --data-dir
  // that follows would become the value.
  EXPECT_EQ(Run("--headless --dev-fail-asset ''").status, 2);
  EXPECT_EQ(Run("--headless --frames").status, 2) << "the --data-dir after it is its value";
  // An empty data folder would put the save wherever the game was started.
  const Outcome empty = Run("--headless --frames 1 --data-dir ''");
  // Run still adds its own good --data-dir after the empty one, and that does not rescue the
  // command line.
  EXPECT_EQ(empty.status, 2);
  EXPECT_NE(empty.err.find("--data-dir needs a folder"), std::string::npos) << empty.err;
  // Nor may the shipped assets be read from wherever the game was started.
  const Outcome noAssets = Run("--headless --frames 1 --assets-dir ''");
  EXPECT_EQ(noAssets.status, 2);
  EXPECT_NE(noAssets.err.find("--assets-dir needs a folder"), std::string::npos) << noAssets.err;
  // Values from outside are shown escaped, never raw.
  const Outcome junk = Run("--headless --frames \"$(printf 'ten\\001\\033[2J')\"");
  // The shell's printf turns the octal codes into raw bytes, 1 and 27, and the message must show
  // them as \x01 and \x1b.
  EXPECT_EQ(junk.status, 2);
  EXPECT_NE(junk.err.find(R"(not "ten\x01\x1b[2J")"), std::string::npos) << junk.err;
}

// An interrupt, a termination or a closed terminal ends a headless run as it
// ends a windowed one: cleanly, its end-of-run files written. The run is started
// straight from here, as a shell's background job would start with SIGINT ignored.
TEST_F(AppTest, AStopSignalEndsAHeadlessRunCleanlyWithItsFilesWritten) {
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    // The files carry the signal's number, so that a dump left by an earlier round cannot pass for
    // this one's.
    const std::string name = std::to_string(signal);
    SCOPED_TRACE(::strsignal(signal));
    // The wait below looks for this file up to 600 times, 100 milliseconds apart, so for about a
    // minute at most.
    const fs::path started = folder_ / (name + "-started.json");
    const fs::path end = folder_ / (name + "-end.json");
    const fs::path wav = folder_ / (name + ".wav");
    // No --frames is given, so it is the signal that has to end the run; the script only reports
    // that frame 2 was reached.
    const fs::path script = Write("stop-script.txt", "2 state " + started.string() + "\n");
    std::vector<std::string> arguments = {BRACKENFOLD_APP_PATH, "--headless",
                                          "--script",           script.string(),
                                          "--state-out",        end.string(),
                                          "--audio-out",        wav.string(),
                                          "--data-dir",         (folder_ / "data").string()};
    // These pointers borrow the text of the strings above, so the arguments must not change until
    // the app is started. The list has to end with a null pointer.
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t app = 0;
    // Without a shell or timeout in between, the process id is the app's own and the signal
    // reaches it directly. posix_spawn returns an error number, with 0 for success.
    ASSERT_EQ(::posix_spawn(&app, BRACKENFOLD_APP_PATH, nullptr, nullptr, argv.data(), environ), 0);
    // The signal goes once the first dump shows the run is under way.
    for (int wait = 0; wait < 600 && !fs::exists(started); ++wait) ::usleep(100'000);
    ::kill(app, signal);
    int status = 0;
    // Waiting comes before the files are checked, because they are written as the run ends.
    ASSERT_EQ(::waitpid(app, &status, 0), app);
    // This tells an app that handled the signal and exited from one that the signal simply killed.
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(fs::exists(end));
    EXPECT_TRUE(fs::exists(wav));
  }
}

TEST_F(AppTest, AScriptThatCannotBeReadStopsTheRunWithTwoAndSaysWhy) {
  const fs::path bad = Write("bad-script.txt", "10 touch-down 100 100\n12 wiggle 3\n");
  const fs::path pipe = folder_ / "pipe.txt";
  // Nothing ever writes to this pipe, so a plain open for reading would block.
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  // The space in the name is why the script's path is put in single quotes below.
  fs::create_directory(folder_ / "a folder");
  const struct {
    fs::path script;
    const char* says;
  } cases[] = {
      {bad, R"(cannot be used: line 2: unknown command "wiggle")"},
      {folder_ / "missing.txt", "The script cannot be read: there is no file"},
      // Once a pipe hung the start for ever and a folder ran as an empty script.
      {pipe, "is not a plain file: it is a pipe"},
      {folder_ / "a folder", "is not a plain file: it is a folder"},
  };
  for (const auto& c : cases) {
    const Outcome run =
        Run("--headless --level 0 --frames 30 --script '" + c.script.string() + "'");
    EXPECT_EQ(run.status, 2) << c.script;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
  }
}

TEST_F(AppTest, AStateDumpThatCannotBeWrittenEndsTheRunWithOneAndSaysWhy) {
  // The folder "missing" is never created, so opening a file in it fails with the system's "No
  // such file or directory".
  const fs::path missing = folder_ / "missing" / "state.json";
  const fs::path script = Write("script.txt", "2 state " + missing.string() + "\n");
  const fs::path end = folder_ / "end.json";
  // Two dumps in one run: the script's fails and stops the run at once, while the one for
  // --state-out must still be written.
  const Outcome scripted = Run("--headless --level 0 --frames 30 --script " + script.string() +
                               " --state-out " + end.string());
  EXPECT_EQ(scripted.status, 1);
  EXPECT_NE(scripted.err.find("Script line 1: no state dump \"" + missing.string() +
                              "\": No such file or directory. The run ends."),
            std::string::npos)
      << scripted.err;
  EXPECT_TRUE(fs::exists(end)) << "the end of the run is still written";

  // Here the failing dump is the final one, with no run left to stop, but the exit code is still
  // 1.
  const Outcome atEnd = Run("--headless --frames 2 --state-out " + missing.string());
  EXPECT_EQ(atEnd.status, 1);
  EXPECT_NE(
      atEnd.err.find("No state dump \"" + missing.string() + "\": No such file or directory."),
      std::string::npos)
      << atEnd.err;
}

TEST_F(AppTest, APressThatCannotTapItsWidgetEndsTheRunWithThree) {
  // The run starts in level 0 and not on the title screen, so the title's Play button does not
  // exist.
  const fs::path script = Write("press.txt", "5 press Titlescreen/Menu/Play\n");
  const fs::path end = folder_ / "end.json";
  const Outcome run = Run("--headless --level 0 --frames 30 --script " + script.string() +
                          " --state-out " + end.string());
  EXPECT_EQ(run.status, 3);
  EXPECT_NE(run.err.find("Script line 1, frame 5: cannot press \"Titlescreen/Menu/Play\": there is "
                         "no such widget. The run ends."),
            std::string::npos)
      << run.err;
  std::ifstream in(end);
  const std::string dump((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The dump is searched as plain text, so the space after the colon matters as well.
  EXPECT_NE(dump.find("\"scene\": \"Brackenfold\""), std::string::npos)
      << "the end of the run is still written";

  struct Case {
    const char* script;
    const char* says;
  };
  const Case cases[] = {
      {"5 press GameUI/Top/Pause/\n",
       "cannot press \"GameUI/Top/Pause/\": there is no such widget"},
      {"5 touch-down 10 10\n40 press GameUI/Top/Pause\n",
       "cannot press \"GameUI/Top/Pause\": the script's finger is still down from line 1"},
  };
  for (const Case& c : cases) {
    // 60 frames, because the second script presses only at frame 40. Its finger went down at frame
    // 5 and stays down until the script lifts it, however long that takes.
    const Outcome refused =
        Run("--headless --level 0 --frames 60 --script " + Write("refused.txt", c.script).string());
    EXPECT_EQ(refused.status, 3) << c.script;
    EXPECT_NE(refused.err.find(c.says), std::string::npos) << refused.err;
  }
}

}  // namespace
