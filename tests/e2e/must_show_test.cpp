// Every screen a child and a parent see, in all five languages at a 16:9 screen,
// a 20:9 phone and an upright tablet, through the real executable's state dumps:
// the title, the save slots, the settings, the level select, the puzzle, its
// settings popup and the win popup. Every text keeps its words whole, is set at no
// less than the least size, lies inside its box and the screen, and a run in
// another language shows no English that its own table translates.

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/state/languages.h"
#include "tests/support/layout_check.h"
#include "tests/support/puzzle_driver.h"
#include "tests/support/temp_folder.h"

namespace {

using nlohmann::json;

struct ScreenSize {
  const char* name;
  int width;
  int height;
};

constexpr ScreenSize kSizes[] = {
    {"1280x720", 1280, 720}, {"2400x1080", 2400, 1080}, {"768x1024", 768, 1024}};

// The device language of a first start, for each row of game::kLanguages.
constexpr const char* kLocales[] = {"en_GB.UTF-8", "nl_NL.UTF-8", "fr_FR.UTF-8", "de_DE.UTF-8",
                                    "es_ES.UTF-8"};
static_assert(std::size(kLocales) == game::kLanguages.size());

// The menus, then Starter's first level through its story (skipped), and its
// settings popup. Each screen's dump is named after it.
constexpr const char* kMenusScript = R"(140 state title.json
142 press Titlescreen/Menu/Settings
165 state settings.json
167 press Titlescreen/Settings/Back
190 press Titlescreen/Menu/Play
210 state slots.json
212 press Titlescreen/Saveslots/Slot1
235 state levelselect.json
237 press Titlescreen/Levelselect/Scroll/Content/Grid/Level1
322 press TransitionGame/Skip/Catcher
332 press TransitionGame/Skip/Catcher
347 press TransitionGame/Skip/Button
440 state puzzle.json
442 press GameUI/Top/Pause
465 state ingame-settings.json
)";

// The device language of the runs a PuzzleDriver starts, while it lives.
class LocaleForRuns {
 public:
  explicit LocaleForRuns(const char* locale) {
    if (const char* old = std::getenv("LC_ALL")) previous_ = old;
    ::setenv("LC_ALL", locale, 1);
  }
  ~LocaleForRuns() {
    if (previous_) {
      ::setenv("LC_ALL", previous_->c_str(), 1);
    } else {
      ::unsetenv("LC_ALL");
    }
  }
  LocaleForRuns(const LocaleForRuns&) = delete;
  LocaleForRuns& operator=(const LocaleForRuns&) = delete;

 private:
  std::optional<std::string> previous_;
};

class MustShowTest : public testing::TestWithParam<std::tuple<int, int>> {
 protected:
  const ScreenSize& Size() const { return kSizes[std::get<0>(GetParam())]; }
  const game::GameLanguage& Language() const { return game::kLanguages[std::get<1>(GetParam())]; }
  const char* Locale() const { return kLocales[std::get<1>(GetParam())]; }

  // Runs the menus' script headless in this case's language and size.
  void RunMenus() {
    std::ofstream(folder_ / "script.txt") << kMenusScript;
    const std::string command = "cd " + folder_.Path().string() + " && LC_ALL=" + Locale() +
                                " timeout 120 " + BRACKENFOLD_APP_PATH + " --headless --size " +
                                Size().name +
                                " --frames 470 --script script.txt --data-dir data >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
  }
  json Dump(const std::string& name) const {
    std::ifstream in(folder_ / name);
    return json::parse(in, nullptr, false);
  }

  // Level 1 won at this size, the pieces dragged from the places the game's own
  // dumps give; the dump at the end shows the win popup.
  json WinDump() const {
    const LocaleForRuns locale(Locale());
    testing_support::PuzzleDriver driver(0, testing_support::Pointer::Touch,
                                         {"--size", Size().name, "--slot", "0"});
    std::string why;
    EXPECT_TRUE(driver.Play(testing_support::ShippedSolution(0), why)) << why;
    return driver.Finish();
  }

  // Fails on every fault of the screen's dump.
  void Check(const std::string& screen, const json& dump) {
    SCOPED_TRACE(screen);
    ASSERT_TRUE(dump.is_object()) << "no dump of " << screen;
    testing_support::ExpectNoLayoutFaults(
        screen, Size().name, Language().table,
        testing_support::ScreenTextFaults(dump, Language().table));
  }

 private:
  testing_support::TempFolder folder_{"brackenfold-must-show"};
};

TEST_P(MustShowTest, EveryTextKeepsItsWordsWholeAtTheLeastSizeInsideItsBoxInItsOwnLanguage) {
  ASSERT_NO_FATAL_FAILURE(RunMenus());
  for (const char* screen :
       {"title", "settings", "slots", "levelselect", "puzzle", "ingame-settings"}) {
    Check(screen, Dump(std::string(screen) + ".json"));
  }
  const json win = WinDump();
  ASSERT_TRUE(win["ui"]["winPopup"]["shown"].get<bool>());
  Check("win", win);
}

INSTANTIATE_TEST_SUITE_P(
    SizesAndLanguages, MustShowTest,
    testing::Combine(testing::Range(0, static_cast<int>(std::size(kSizes))),
                     testing::Range(0, static_cast<int>(game::kLanguages.size()))),
    [](const testing::TestParamInfo<std::tuple<int, int>>& param) {
      return std::string(game::kLanguages[std::get<1>(param.param)].table) + "At" +
             kSizes[std::get<0>(param.param)].name;
    });

}  // namespace
