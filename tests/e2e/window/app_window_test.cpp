// The real executable in a window: what it says when there is no display, the
// PNG it writes of what the window shows, its frame bench, and the default level
// won with the mouse, which plays the touch-only puzzle through touch simulation.

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/assets/png_file.h"

#include "game/puzzle/brackenfold_level_handler.h"
#include "game/puzzle/piece_type_handler.h"
#include "tests/support/display.h"
#include "tests/support/puzzle_driver.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

// This suite runs twice at once, with and without a virtual display: each run
// keeps its files apart, in a folder removed when the run ends.
const fs::path& Scratch() {
  static const testing_support::TempFolder folder("app-window");
  return folder.Path();
}

Outcome RunApp(const std::string& arguments, const std::string& environment = {}) {
  const fs::path folder = Scratch() / "app-window-test";
  fs::create_directories(folder);
  const std::string command = environment + " " + BRACKENFOLD_APP_PATH + " " + arguments + " >" +
                              (folder / "out.txt").string() + " 2>" + (folder / "err.txt").string();
  const int status = std::system(command.c_str());
  auto read = [](const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  };
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, read(folder / "out.txt"),
          read(folder / "err.txt")};
}

std::string DataDir() { return (Scratch() / "app-window-data").string(); }

TEST(AppWindowTest, WithoutADisplayTheAppSaysSoAndExitsWithOne) {
  const Outcome run = RunApp("--frames 1 --data-dir " + DataDir(),
                             "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("Cannot open a window: there is no display"), std::string::npos)
      << run.err;
}

TEST(AppWindowTest, WindowFlagsAreRefusedHeadlessAndNeedSensibleValues) {
  EXPECT_EQ(RunApp("--headless --screenshot shot.png").status, 2);
  EXPECT_EQ(RunApp("--headless --bench-frames 10").status, 2);
  EXPECT_EQ(RunApp("--bench-frames 0").status, 2);
  EXPECT_EQ(RunApp("--bench-frames many").status, 2);
  EXPECT_EQ(RunApp("--screenshot").status, 2);
}

TEST(AppWindowTest, ALevelRunEndsWithAScreenshotOfTheWholeWindow) {
  SKIP_WITHOUT_DISPLAY();
  const fs::path shot = Scratch() / "level-shot.png";
  fs::remove(shot);
  const Outcome run =
      RunApp("--level 0 --frames 60 --screenshot " + shot.string() + " --data-dir " + DataDir());
  ASSERT_EQ(run.status, 0) << run.err;
  std::string error;
  const auto image = engine::PngFile::Read(shot, false, error);
  ASSERT_TRUE(image) << error;
  EXPECT_EQ(image->width, 1280);
  EXPECT_EQ(image->height, 720);
  // Not blank: the board, the pieces and the animals make many colours.
  std::set<std::uint32_t> colours;
  for (std::size_t i = 0; i < image->pixels.size(); i += 4) {
    colours.insert(image->pixels[i] << 16 | image->pixels[i + 1] << 8 | image->pixels[i + 2]);
  }
  EXPECT_GT(colours.size(), 50u);

  // Loosely like the reference: block by block, the mean colour may drift (the
  // animals face a random way and idle) but not change.
  const auto reference = engine::PngFile::Read(
      fs::path(BRACKENFOLD_SOURCE_DIR) / "tests/e2e/window/reference/level0.png", false, error);
  ASSERT_TRUE(reference) << error;
  ASSERT_EQ(reference->width, image->width);
  ASSERT_EQ(reference->height, image->height);
  constexpr int kBlock = 40;
  double difference = 0.0;
  int blocks = 0;
  for (int by = 0; by + kBlock <= image->height; by += kBlock) {
    for (int bx = 0; bx + kBlock <= image->width; bx += kBlock) {
      double sum[2][3] = {};
      for (int y = by; y < by + kBlock; ++y) {
        for (int x = bx; x < bx + kBlock; ++x) {
          const std::size_t at = (static_cast<std::size_t>(y) * image->width + x) * 4;
          for (int c = 0; c < 3; ++c) {
            sum[0][c] += image->pixels[at + c];
            sum[1][c] += reference->pixels[at + c];
          }
        }
      }
      for (int c = 0; c < 3; ++c) difference += std::abs(sum[0][c] - sum[1][c]) / (kBlock * kBlock);
      ++blocks;
    }
  }
  EXPECT_LT(difference / (blocks * 3), 12.0)
      << "mean colour difference per block and channel, out of 255";
}

TEST(AppWindowTest, AScriptTakesScreenshotsAndTheBenchPrintsItsFigures) {
  SKIP_WITHOUT_DISPLAY();
  const fs::path folder = Scratch() / "app-window-script";
  fs::create_directories(folder);
  const fs::path shot = folder / "early.png";
  fs::remove(shot);
  {
    std::ofstream script(folder / "script.txt");
    script << "5 screenshot " << shot.string() << "\n";
  }
  const Outcome scripted = RunApp("--level 0 --frames 8 --script " +
                                  (folder / "script.txt").string() + " --data-dir " + DataDir());
  EXPECT_EQ(scripted.status, 0) << scripted.err;
  EXPECT_TRUE(fs::exists(shot));

  const Outcome bench = RunApp("--level 0 --bench-frames 12 --data-dir " + DataDir());
  ASSERT_EQ(bench.status, 0) << bench.err;
  for (const char* line :
       {"scene frame: median", "empty frame: median", "scene / empty at the median",
        "draw calls per frame", "first frame", "peak resident memory"}) {
    EXPECT_NE(bench.out.find(line), std::string::npos) << line << " in\n" << bench.out;
  }
}

// A screenshot that cannot be written says why and fails the run; once the script's
// said only "the window could not be read", and the run went on to exit 0.
TEST(AppWindowTest, AScreenshotThatCannotBeWrittenEndsTheRunWithOneAndSaysWhy) {
  SKIP_WITHOUT_DISPLAY();
  const fs::path folder = Scratch() / "app-window-failed-shots";
  fs::create_directories(folder / "a folder");
  const fs::path missing = folder / "missing" / "shot.png";
  {
    std::ofstream script(folder / "script.txt");
    script << "3 screenshot " << missing.string() << "\n";
  }
  const Outcome scripted = RunApp("--level 0 --frames 8 --script " +
                                  (folder / "script.txt").string() + " --data-dir " + DataDir());
  EXPECT_EQ(scripted.status, 1);
  EXPECT_NE(scripted.err.find("Script line 1: no screenshot \"" + missing.string() +
                              "\": No such file or directory. The run ends."),
            std::string::npos)
      << scripted.err;

  const Outcome atEnd =
      RunApp("--frames 3 --screenshot " + missing.string() + " --data-dir " + DataDir());
  EXPECT_EQ(atEnd.status, 1);
  EXPECT_NE(
      atEnd.err.find("No screenshot \"" + missing.string() + "\": No such file or directory."),
      std::string::npos)
      << atEnd.err;
  // What the game did not make it never removes or replaces.
  const Outcome onAFolder = RunApp("--frames 3 --screenshot '" + (folder / "a folder").string() +
                                   "' --data-dir " + DataDir());
  EXPECT_EQ(onAFolder.status, 1);
  EXPECT_NE(onAFolder.err.find("it is not a plain file: it is a folder"), std::string::npos)
      << onAFolder.err;
  EXPECT_TRUE(fs::is_directory(folder / "a folder"));
}

// A closed terminal (SIGHUP) ends the run as SIGTERM does: cleanly, with the
// end-of-run state dump written. It used to kill the game on the spot.
TEST(AppWindowTest, AHangUpEndsTheRunCleanly) {
  SKIP_WITHOUT_DISPLAY();
  const fs::path folder = Scratch() / "app-window-hang-up";
  fs::create_directories(folder);
  const fs::path started = folder / "started.json";
  const fs::path end = folder / "end.json";
  {
    std::ofstream script(folder / "script.txt");
    script << "2 state " << started.string() << "\n";
  }
  // The hang-up is sent once the first dump shows the window is up.
  const std::string run = std::string(BRACKENFOLD_APP_PATH) +
                          " --level 0 --frames 100000 --script " +
                          (folder / "script.txt").string() + " --state-out " + end.string() +
                          " --data-dir " + DataDir() + " 2>/dev/null";
  const std::string command = "timeout 120 sh -c '" + run + " & app=$!; " +
                              "for i in $(seq 600); do [ -e " + started.string() +
                              " ] && break; sleep 0.1; done; kill -HUP $app; wait $app'";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(fs::exists(end));
}

// The shipped assets without any level texts, so that every level is the default one.
fs::path AssetsWithoutLevels() {
  const fs::path shipped = fs::path(BRACKENFOLD_SOURCE_DIR) / "assets";
  const fs::path folder = Scratch() / "window-assets-without-levels";
  fs::remove_all(folder);
  fs::create_directories(folder / "StreamingAssets");
  for (const auto& entry : fs::directory_iterator(shipped)) {
    if (entry.path().filename() != "StreamingAssets")
      fs::create_symlink(entry.path(), folder / entry.path().filename());
  }
  return folder;
}

TEST(AppWindowTest, TheDefaultLevelIsWonWithTheMouseInAWindow) {
  SKIP_WITHOUT_DISPLAY();
  const fs::path assets = AssetsWithoutLevels();
  game::BrackenfoldLevelHandler store;
  const auto table = game::PieceTypeHandler::FromFile(game::PieceTypeHandler::DefaultPath());
  ASSERT_TRUE(table);
  const auto solution = testing_support::FindSolution(*store.defaultLevelData, *table);
  ASSERT_TRUE(solution);

  testing_support::PuzzleDriver driver(0, testing_support::Pointer::Mouse,
                                       {"--assets-dir", assets.string()},
                                       /*window=*/true);
  std::string why;
  ASSERT_TRUE(driver.Play(*solution, why)) << why << "\nscript:\n" << driver.Script();
  const auto end = driver.Finish();
  EXPECT_EQ(end["events"]["removeGameButtonsEvent"], 1);
  EXPECT_EQ(end["events"]["gameWinEvent"], 1);
}

}  // namespace
