// Every translated text in the widget that shows it, in every language, at a 4:3
// tablet, a 16:9 screen, a 21:9 phone and an upright tablet: the game is walked
// from its logo through the title's panels, the parental gate, a story and the
// puzzle to its popups, and each screen's texts keep their words whole, are set at
// no less than the least size, lie inside their boxes and the screen, and no two
// buttons a child taps overlap. The texts that no walk shows (the other stories'
// captions, the last level's end) are laid out in their widgets' boxes too.

#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/paths.h"
#include "engine/render/screen.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text/font.h"
#include "engine/ui/text/text_layouter.h"
#include "engine/ui/text_widget.h"
#include "engine/ui/widget_paths.h"
#include "engine/ui/widget_press.h"

#include "app/state_dump.h"
#include "game/flow/message_manager.h"
#include "game/puzzle/brackenfold.h"
#include "game/state/languages.h"
#include "game/state/translations.h"
#include "game/ui/game_ui.h"
#include "game/ui/parental_gate.h"
#include "game/ui/title_screen.h"
#include "game/widgets/translatable.h"
#include "tests/support/boot_fixture.h"
#include "tests/support/finger_tap.h"
#include "tests/support/layout_check.h"

namespace {

using testing_support::LayoutFault;

struct ScreenShape {
  const char* name;
  int width;
  int height;
};

constexpr ScreenShape kShapes[] = {{"1024x768", 1024, 768},
                                   {"1920x1080", 1920, 1080},
                                   {"2560x1080", 2560, 1080},
                                   {"768x1024", 768, 1024}};

// The device language of a first start, for each row of game::kLanguages.
constexpr const char* kLocales[] = {"en_GB.UTF-8", "nl_NL.UTF-8", "fr_FR.UTF-8", "de_DE.UTF-8",
                                    "es_ES.UTF-8"};
static_assert(std::size(kLocales) == game::kLanguages.size());

using Case = std::tuple<int, int>;  // a shape of kShapes, a row of game::kLanguages

// A walk through the game as a child and a parent take it: each step taps a
// widget, checks what shows, or has the game do what no tap brings about quickly.
enum class Do {
  Tap,
  Check,
  CheckEveryText,
  Wait,
  WaitForTheTitle,
  WaitForThePuzzle,
  Win,
  Notice,
  AnswerTheGate
};
struct WalkStep {
  Do what;
  const char* name = "";  // the widget's path, or the screen's name
};

// The screen's size is set before the boot builds anything, as the app sets it.
class ScreenOfTheCase {
 protected:
  ScreenOfTheCase() {
    const ScreenShape& shape = kShapes[std::get<0>(testing::WithParamInterface<Case>::GetParam())];
    engine::Screen::SetSize(shape.width, shape.height);
  }
  ~ScreenOfTheCase() {
    engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
  }
};

class EveryTextLayoutTest : public testing::WithParamInterface<Case>,
                            public ScreenOfTheCase,
                            public testing_support::BootFixture {
 protected:
  EveryTextLayoutTest() : BootFixture(kLocales[std::get<1>(GetParam())]) {}

  const char* Shape() const { return kShapes[std::get<0>(GetParam())].name; }
  const game::GameLanguage& Language() const { return game::kLanguages[std::get<1>(GetParam())]; }

  // Fails on every fault of what shows now.
  void Check(const std::string& screen) {
    SCOPED_TRACE(screen);
    const nlohmann::json dump = app::BuildStateDump(world(), notices_);
    const auto reachable = [&](const std::string& path) { return Reachable(path); };
    std::vector<LayoutFault> faults =
        testing_support::ScreenTextFaults(dump, Language().table, reachable);
    const std::vector<LayoutFault> overlaps = testing_support::ButtonOverlaps(dump, reachable);
    faults.insert(faults.end(), overlaps.begin(), overlaps.end());
    testing_support::ExpectNoLayoutFaults(screen, Shape(), Language().table, faults);
  }

  // A finger reaches the button, or would if another button did not lie over it.
  bool Reachable(const std::string& path) {
    const engine::PressProbe probe = engine::ProbePress(world(), path);
    if (probe.outcome == engine::PressProbe::Outcome::Pressable) return true;
    if (probe.outcome != engine::PressProbe::Outcome::Covered) return false;
    for (const engine::GameObject* cover = engine::FindWidget(world(), probe.coveredBy); cover;
         cover = cover->Parent()) {
      if (cover->GetComponent<engine::Button>()) return true;
    }
    return false;
  }

  // Every translated text of the world, shown or not, laid out in its own widget's
  // box as the drawer lays it out.
  void CheckEveryTranslatedText(const std::string& screen) {
    SCOPED_TRACE(screen);
    static const auto font =
        engine::Font::FromFile(engine::Paths::AssetsPath() / engine::kInterfaceFontFile);
    ASSERT_TRUE(font);
    engine::TextLayouter layouter;
    std::vector<LayoutFault> faults;
    for (const game::Translatable* translatable :
         world().FindComponents<game::Translatable>(/*includeInactive=*/true)) {
      const engine::GameObject& owner = translatable->Owner();
      const auto* text = owner.GetComponent<engine::TextWidget>();
      const auto* rect = owner.GetComponent<engine::RectTransform>();
      if (!text || !rect) continue;
      const std::string shown = game::Translations::GetStringValue(translatable->key);
      const engine::Rect box = rect->GetRect();
      const engine::TextLayoutResult laid =
          layouter.Layout(text->Style(font), shown, box.width, box.height, 1.0f);
      testing_support::CheckLaidOutText({engine::WidgetPath(owner),
                                         shown,
                                         laid.lines,
                                         laid.fontSize,
                                         {laid.origin.x, laid.origin.y, laid.size.x, laid.size.y},
                                         {0.0f, 0.0f, box.width, box.height}},
                                        faults);
    }
    testing_support::ExpectNoLayoutFaults(screen, Shape(), Language().table, faults);
  }

  template <std::size_t N>
  void Walk(const WalkStep (&steps)[N]) {
    for (const WalkStep& step : steps) {
      Take(step);
      if (HasFatalFailure()) return;
    }
  }
  void Take(const WalkStep& step);

  static constexpr int kSettleFrames = 30;  // a second: every panel's fade is over

 private:
  app::WinNoticeCounter notices_;
};

constexpr const char* kPadKeys[] = {"Titlescreen/Gate/Card/Pad/0", "Titlescreen/Gate/Card/Pad/1",
                                    "Titlescreen/Gate/Card/Pad/2", "Titlescreen/Gate/Card/Pad/3",
                                    "Titlescreen/Gate/Card/Pad/4", "Titlescreen/Gate/Card/Pad/5",
                                    "Titlescreen/Gate/Card/Pad/6", "Titlescreen/Gate/Card/Pad/7",
                                    "Titlescreen/Gate/Card/Pad/8", "Titlescreen/Gate/Card/Pad/9"};

void EveryTextLayoutTest::Take(const WalkStep& step) {
  switch (step.what) {
    case Do::Tap:
      ASSERT_TRUE(StepUntil([&] { return testing_support::CanTap(world(), step.name); }))
          << step.name << ": " << engine::ProbePress(world(), step.name).Reason();
      Tap(step.name);
      Step(kSettleFrames);
      return;
    case Do::Check:
      return Check(step.name);
    case Do::CheckEveryText:
      return CheckEveryTranslatedText(step.name);
    case Do::Wait:
      return Step(2 * kSettleFrames);
    case Do::WaitForTheTitle:
      StepUntilScene("Titlescreen");
      StepUntilTheLogoIsGone();
      return Step(kSettleFrames);
    case Do::WaitForThePuzzle:
      ASSERT_TRUE(StepUntil([] {
        return game::Brackenfold::current && game::Brackenfold::current->isReady &&
               game::GameUI::current && game::GameUI::current->canInteract;
      }));
      return Step(kSettleFrames);
    case Do::Win:  // the two notices of a solved board
      game::Brackenfold::current->removeGameButtonsEvent.Invoke();
      game::Brackenfold::current->gameWinEvent.Invoke();
      return Step(2 * kSettleFrames);
    case Do::AnswerTheGate:
      for (char digit :
           std::to_string(game::TitleScreen::current->parentalGate->Question().Answer()))
        Take({Do::Tap, kPadKeys[digit - '0']});
      return Take({Do::Tap, "Titlescreen/Gate/Card/Pad/OK"});
    case Do::Notice:
      game::MessageManager::current->ShowMessage(
          game::Translations::GetStringValue("SaveUnavailable"), false);
      return Step(kSettleFrames);
  }
}

constexpr WalkStep kTitleWalk[] = {
    {Do::Wait},
    {Do::Check, "logo"},
    {Do::WaitForTheTitle},
    {Do::Check, "title"},
    {Do::Tap, "Titlescreen/Menu/Settings"},
    {Do::Check, "settings"},
    {Do::Tap, "Titlescreen/Settings/Calm"},
    {Do::AnswerTheGate},
    {Do::Check, "calm"},
    {Do::Tap, "Titlescreen/Calm/Back"},
    {Do::Tap, "Titlescreen/Settings/Privacy"},
    {Do::Check, "gate"},
    // A wrong answer closes the gate; the second in a row brings the wait.
    {Do::Tap, "Titlescreen/Gate/Card/Pad/5"},
    {Do::Tap, "Titlescreen/Gate/Card/Pad/OK"},
    {Do::Tap, "Titlescreen/Settings/Privacy"},
    {Do::Tap, "Titlescreen/Gate/Card/Pad/5"},
    {Do::Tap, "Titlescreen/Gate/Card/Pad/OK"},
    {Do::Check, "gate-wait"},
    {Do::Tap, "Titlescreen/Gate/Card/Close"},
    {Do::Tap, "Titlescreen/Settings/Back"},
    {Do::Tap, "Titlescreen/Menu/Play"},
    {Do::Check, "slots"},
    {Do::Tap, "Titlescreen/Saveslots/Slot1"},
    {Do::Check, "levelselect"},
    {Do::CheckEveryText, "title-texts"},
};

constexpr WalkStep kPuzzleWalk[] = {
    {Do::WaitForTheTitle},
    {Do::Tap, "Titlescreen/Menu/Play"},
    {Do::Tap, "Titlescreen/Saveslots/Slot1"},
    {Do::Tap, "Titlescreen/Levelselect/Scroll/Content/Grid/Level1"},
    {Do::Wait},
    {Do::Check, "story"},
    {Do::Tap, "TransitionGame/Skip/Catcher"},
    {Do::Tap, "TransitionGame/Skip/Catcher"},
    {Do::Check, "story-skip"},
    {Do::Tap, "TransitionGame/Skip/Button"},
    {Do::Check, "loading"},
    {Do::WaitForThePuzzle},
    {Do::Check, "puzzle"},
    {Do::Tap, "GameUI/Top/Pause"},
    {Do::Check, "ingame-settings"},
    {Do::Tap, "GameUI/Settings/Panel/Close"},
    {Do::Win},
    {Do::Check, "win"},
    {Do::Notice},
    {Do::Check, "message"},
    {Do::CheckEveryText, "puzzle-texts"},
    // Back on the title, the slot played is in use and can be deleted.
    {Do::Tap, "GameUI/Win/Panel/Buttons/Menu"},
    {Do::WaitForTheTitle},
    {Do::Tap, "Titlescreen/Menu/LoadGame"},
    {Do::Check, "slots-in-use"},
    {Do::Tap, "Titlescreen/Saveslots/Delete1"},
    {Do::Check, "delete"},
};

TEST_P(EveryTextLayoutTest, TheTitlesPanelsAndTheParentalGate) { Walk(kTitleWalk); }

TEST_P(EveryTextLayoutTest, AStoryThePuzzleAndItsPopups) { Walk(kPuzzleWalk); }

INSTANTIATE_TEST_SUITE_P(
    ShapesAndLanguages, EveryTextLayoutTest,
    testing::Combine(testing::Range(0, static_cast<int>(std::size(kShapes))),
                     testing::Range(0, static_cast<int>(game::kLanguages.size()))),
    [](const testing::TestParamInfo<Case>& param) {
      return std::string(game::kLanguages[std::get<1>(param.param)].table) + "At" +
             kShapes[std::get<0>(param.param)].name;
    });

}  // namespace
