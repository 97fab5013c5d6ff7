// The script's press command: a finger's tap on a widget found by its path, and
// the end of the run when a child could not have pressed it.

#include <functional>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "engine/render/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widget_factory.h"

#include "app/input_script.h"
#include "app/script_runner.h"
#include "app/state_dump.h"
#include "tests/support/finger_tap.h"
#include "tests/support/log_capture.h"
#include "tests/support/world_fixture.h"

namespace {

// A menu with a Play button on canvas 0, and a popup on canvas 1 that covers it
// once shown.
class ScriptPressTest : public testing_support::WorldFixture {
 protected:
  // Tests that try several cases call this again after RestartWorld, so it has to set every
  // pointer anew and put the click count back to zero.
  void SetUp() override {
    // A fixed size, so that the popup's Cover, made 1920 by 1080 as well, matches the screen.
    engine::Screen::SetSize(1920, 1080);
    OpenEmptyScene();
    clickCount = 0;
    engine::GameObject& menu = engine::CreateCanvas(world(), "Titlescreen").Owner();
    engine::RectTransform& panel = engine::CreateRect(menu, "Menu");
    panel.SetSizeDelta({800, 600});
    // The group sits on the panel above the button, so the cases that change it show that a
    // parent's alpha and interactable state count for the press.
    group = &panel.Owner().AddComponent<engine::CanvasGroup>();
    engine::RectTransform& rect = engine::CreateRect(panel.Owner(), "Play");
    rect.SetSizeDelta({300, 160});
    rect.Owner().AddComponent<engine::Image>();
    play = &rect.Owner().AddComponent<engine::Button>();
    // Held in a member because the clicks come long after SetUp has returned.
    clicks = play->onClick.Subscribe([this] { ++clickCount; });
    popup = &engine::CreateCanvas(world(), "Popup", 1).Owner();
    engine::RectTransform& cover = engine::CreateRect(*popup, "Cover");
    cover.SetSizeDelta({1920, 1080});
    cover.Owner().AddComponent<engine::Image>();
    // Off at first, so that Play can be pressed unless a test shows the popup.
    popup->SetActive(false);
    Step();
  }
  void TearDown() override {
    WorldFixture::TearDown();
    // The screen size is static and outlives the world, so the default is put back for the tests
    // that follow.
    engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
  }
  // Runs the script from frame 1 for a few frames, as the app does.
  app::ScriptRunner& Play(const std::string& script, std::int64_t frames = 4) {
    const app::ScriptParseResult parsed = app::ParseInputScript(script);
    EXPECT_TRUE(parsed.error.empty()) << parsed.error;
    // The runner is a member so that the returned reference stays good after the call; the next
    // Play replaces it and ends the earlier reference.
    runner = std::make_unique<app::ScriptRunner>(parsed.commands, notices);
    // The script acts before each step, and the loop stops at the first failure. With the default
    // of 4 frames, a press at frame 3 still has frame 4 to finish in.
    for (std::int64_t frame = 1; frame <= frames && !runner->Failed(); ++frame) {
      runner->BeforeFrame(world(), frame);
      Step();
    }
    return *runner;
  }

 public:
  // Public because the case tables change the fixture through a ScriptPressTest reference, and a
  // test's own derived class may not reach protected members that way.
  engine::CanvasGroup* group = nullptr;
  engine::Button* play = nullptr;
  engine::GameObject* popup = nullptr;
  int clickCount = 0;
  engine::ScopedConnection clicks;
  app::WinNoticeCounter notices;
  std::unique_ptr<app::ScriptRunner> runner;
};

TEST_F(ScriptPressTest, APressTapsTheWidgetOnceThroughTheFingersPath) {
  const app::ScriptRunner& script = Play("2 press Titlescreen/Menu/Play\n");
  EXPECT_FALSE(script.Failed());
  // Exactly one: a tap that clicked on both touch and release would give two.
  EXPECT_EQ(clickCount, 1);
}

// Each case spoils one thing in a fresh menu, then expects the press to fail with its own reason
// and without a click.
TEST_F(ScriptPressTest, AWidgetThatCannotBePressedEndsTheRunNamingItAndTheFrame) {
  struct Case {
    const char* name;
    std::function<void(ScriptPressTest&)> change;
    const char* path;
    const char* says;
  };
  const Case cases[] = {
      {"missing", [](ScriptPressTest&) {}, "Titlescreen/Menu/Quit", "there is no such widget"},
      {"a path ending in a slash", [](ScriptPressTest&) {}, "Titlescreen/Menu/Play/",
       "there is no such widget"},
      {"an empty name inside the path", [](ScriptPressTest&) {}, "Titlescreen//Play",
       "there is no such widget"},
      {"hidden: inactive", [](ScriptPressTest& t) { t.play->Owner().SetActive(false); },
       "Titlescreen/Menu/Play", "it is hidden"},
      {"hidden: faded out", [](ScriptPressTest& t) { t.group->SetAlpha(0.0f); },
       "Titlescreen/Menu/Play", "it is hidden"},
      {"hidden: its canvas is off",
       [](ScriptPressTest& t) {
         // Only the canvas is switched off here; the button and its owner stay active, and the
         // reason must still be that it is hidden.
         t.play->GetComponent<engine::RectTransform>()->RootCanvas()->SetEnabled(false);
       },
       "Titlescreen/Menu/Play", "it is hidden"},
      {"covered", [](ScriptPressTest& t) { t.popup->SetActive(true); }, "Titlescreen/Menu/Play",
       R"(it is covered by "Popup/Cover")"},
      {"not interactable", [](ScriptPressTest& t) { t.play->SetInteractable(false); },
       "Titlescreen/Menu/Play", "it is not interactable"},
      {"not interactable by its group", [](ScriptPressTest& t) { t.group->SetInteractable(false); },
       "Titlescreen/Menu/Play", "it is not interactable"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The fixture has already run SetUp once, so the world is dropped first; otherwise the change
    // made by one case would still hold in the next.
    RestartWorld();
    SetUp();
    c.change(*this);
    // The capture has to start before the script runs, since the line it looks for is logged
    // during Play.
    testing_support::LogCapture log;
    // Frames 1 and 2 step the world with the change in place, so the press at frame 3 meets its
    // effect.
    const app::ScriptRunner& script = Play("3 press " + std::string(c.path) + "\n");
    EXPECT_TRUE(script.PressFailed());
    EXPECT_TRUE(log.Contains("Script line 1, frame 3: cannot press \"" + std::string(c.path) +
                             "\": " + c.says))
        << (log.Lines().empty() ? std::string("no line") : log.Lines().back().text);
    EXPECT_EQ(clickCount, 0);
  }
}

// A press taps with finger 0: while that finger is down the tap would only move it,
// and while finger 1 is down it would be a second finger, which the game ignores.
TEST_F(ScriptPressTest, APressWhileAScriptFingerIsDownEndsTheRunAndTapsNothing) {
  const struct {
    const char* down;
    const char* says;
  } cases[] = {
      {"1 touch-down 5 5\n", "the script's finger is still down from line 1"},
      {"1 touch-down 1 5 5\n", "the script's finger 1 is still down from line 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.down);
    RestartWorld();
    SetUp();
    testing_support::LogCapture log;
    const app::ScriptRunner& script = Play(std::string(c.down) + "3 press Titlescreen/Menu/Play\n");
    EXPECT_TRUE(script.PressFailed());
    EXPECT_TRUE(log.Contains("Script line 2, frame 3: cannot press \"Titlescreen/Menu/Play\": " +
                             std::string(c.says)))
        << (log.Lines().empty() ? std::string("no line") : log.Lines().back().text);
    EXPECT_EQ(clickCount, 0);
  }

  // A new world also resets the click count, so the 2 expected below comes from this script alone.
  RestartWorld();
  SetUp();
  // Both fingers go down at frame 1 and up at frame 2, so the press at frame 3 is allowed. The one
  // at frame 5 shows that the first press has lifted its finger again. It needs 8 frames, as the
  // default of 4 would end before it.
  const app::ScriptRunner& lifted = Play(
      "1 touch-down 5 5\n1 touch-down 1 9 9\n2 touch-up\n2 touch-up 1\n"
      "3 press Titlescreen/Menu/Play\n5 press Titlescreen/Menu/Play\n",
      8);
  EXPECT_FALSE(lifted.Failed()) << "lifted fingers, and a press's own tap, leave it free";
  EXPECT_EQ(clickCount, 2);
}

// The tests' own tap (WorldFixture::Tap) goes the same way as a press, and
// refuses what a press refuses, failing the test with the same reason.
TEST_F(ScriptPressTest, ATestsTapClicksOnceAndRefusesACoveredWidgetAsAPressDoes) {
  EXPECT_TRUE(Tap("Titlescreen/Menu/Play"));
  EXPECT_EQ(clickCount, 1);
  // CanTap only answers the question, whereas Tap also fails the test when it refuses.
  EXPECT_FALSE(testing_support::CanTap(world(), "Titlescreen/Menu/Quit"));

  popup->SetActive(true);
  Step();
  // Starts as true, so that the check below proves Tap returned false and did not merely leave the
  // variable alone.
  bool tapped = true;
  EXPECT_NONFATAL_FAILURE(tapped = Tap("Titlescreen/Menu/Play"),
                          R"(cannot tap "Titlescreen/Menu/Play": it is covered by "Popup/Cover")");
  EXPECT_FALSE(tapped);
  // Two more frames give a tap that was wrongly sent time to click; the count must stay at the 1
  // from the first tap.
  Step(2);
  EXPECT_EQ(clickCount, 1);
}

}  // namespace
