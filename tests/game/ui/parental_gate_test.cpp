// The parental gate on the title screen: a guess typed over and over meets a
// wait after two misses in a row, the wait counts down calmly in game time, and
// it holds while the gate is closed and the title screen is left and built again.

#include "game/ui/parental_gate.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/world.h"
#include "engine/ui/widget_paths.h"

#include "game/ui/link_opener.h"
#include "game/ui/title_screen.h"
#include "tests/support/boot_fixture.h"

namespace {

using game::TitleScreen;

// Opens the title's settings before each test and puts a recording link opener in place, so a
// passed gate shows as an entry in `opener.opened`.
class ParentalGateTest : public testing_support::BootFixture {
 protected:
  void SetUp() override {
    game::LinkOpener::Install(&opener);
    OpenTitleSettings();
  }
  void TearDown() override {
    // The opener is a member of this fixture, so it is taken out before the fixture goes and the
    // game would be left with a dangling pointer.
    game::LinkOpener::Install(nullptr);
    BootFixture::TearDown();
  }
  // Also called in mid-test after the title scene is loaded again; the logo has to be gone before
  // the settings are opened.
  void OpenTitleSettings() {
    StepUntil([] { return TitleScreen::current.Get() != nullptr; });
    Step();
    StepUntilTheLogoIsGone();
    TitleScreen::current->GoToSettings();
    Step();
  }

  // Looked up anew at each call, because loading the title scene replaces the gate; a reference
  // kept by a test would point to the old one.
  game::ParentalGate& Gate() { return *TitleScreen::current->parentalGate; }
  void PressPrivacy() { Tap("Titlescreen/Settings/Privacy"); }
  // Types the number digit by digit as on the pad: 12 becomes 1, then 2, then the confirmation.
  // The value must not be negative.
  void Answer(int value) {
    for (char digit : std::to_string(value)) Gate().PressDigit(digit - '0');
    Gate().Confirm();
  }
  // The shown widget's text, or "(not shown)".
  std::string Shown(const std::string& path) {
    const std::vector<engine::WidgetInfo> widgets = engine::VisibleWidgets(world());
    const auto it = std::find_if(widgets.begin(), widgets.end(),
                                 [&](const auto& w) { return w.path == "Titlescreen/" + path; });
    return it == widgets.end() ? "(not shown)" : it->text;
  }

  game::RecordingLinkOpener opener;
};

// No question has 5 for its answer.
constexpr int kNeverRight = 5;

TEST_F(ParentalGateTest, TheSameGuessOverAndOverGetsTwoTriesAHalfMinute) {
  int tries = 0;
  const double end = Time() + 90.0;
  while (Time() < end) {
    // A first miss closes the gate, so the next try has to open it again. After the second it
    // stays open for the wait.
    if (!Gate().IsOpen()) PressPrivacy();
    if (!Gate().IsWaiting()) {
      Answer(kNeverRight);
      ++tries;
    }
    Step(12);  // a try every 0.4 s
  }
  // The misses come at about 0 and 0.4 s, then again from about 30.4 s and 60.8 s. The next pair
  // would fall after 91 s, beyond the end.
  EXPECT_EQ(tries, 6) << "two tries, then 30 s, three times over";
  EXPECT_TRUE(opener.opened.empty());
}

TEST_F(ParentalGateTest, OnlyMissesInARowBringTheWait) {
  PressPrivacy();
  Answer(kNeverRight);
  EXPECT_FALSE(Gate().IsOpen()) << "a first miss closes the gate";
  PressPrivacy();
  // The right answer opens the link and sets the count of misses back to none.
  Answer(Gate().Question().Answer());
  ASSERT_EQ(opener.opened.size(), 1u);
  PressPrivacy();
  Answer(kNeverRight);
  EXPECT_FALSE(Gate().IsOpen()) << "the right answer between started the count again";
  PressPrivacy();
  // Confirms with nothing typed, which is the second miss in a row since the right answer.
  Gate().Confirm();
  EXPECT_TRUE(Gate().IsWaiting()) << "no answer at all is a miss too";
  EXPECT_EQ(Gate().SecondsToWait(), 30);
}

TEST_F(ParentalGateTest, TheWaitCountsDownCalmlyAndHoldsAcrossClosingAndTheTitlesReturn) {
  PressPrivacy();
  Answer(kNeverRight);
  PressPrivacy();
  Answer(kNeverRight);
  // The wait is measured from the second miss, through the closing and the scene change below.
  const double missed = Time();
  ASSERT_TRUE(Gate().IsOpen()) << "the gate stays open to say why no question comes";
  ASSERT_TRUE(Gate().IsWaiting());
  Step();
  EXPECT_EQ(Shown("Gate/Card/Break"), "A short break");
  EXPECT_EQ(Shown("Gate/Card/Wait"), "The next question comes in a moment.");
  EXPECT_EQ(Shown("Gate/Card/Countdown"), "00:30");
  for (const char* part : {"Gate/Card/Question", "Gate/Card/Answer/Text", "Gate/Card/Pad/OK"})
    EXPECT_EQ(Shown(part), "(not shown)") << part;
  EXPECT_NE(Shown("Gate/Card/Close"), "(not shown)");
  Gate().PressDigit(3);
  EXPECT_EQ(Gate().Entered(), "") << "the pad rests during the wait";

  Gate().Close();
  // 300 frames are ten seconds, so the countdown must have gone from 30 to 20 with the gate
  // closed.
  Step(300);
  PressPrivacy();
  EXPECT_TRUE(Gate().IsWaiting()) << "reopening does not end the wait";
  Step();
  EXPECT_EQ(Shown("Gate/Card/Countdown"), "00:20");
  Gate().Close();

  world().LoadScene("Titlescreen");
  Step();
  OpenTitleSettings();
  PressPrivacy();
  EXPECT_TRUE(Gate().IsWaiting()) << "a new title screen keeps the wait";

  // The limit of 900 frames is thirty seconds, more than the twenty or so that are left.
  StepUntil([&] { return !Gate().IsWaiting(); }, 900);
  EXPECT_NEAR(Time() - missed, 30.0, 0.1);
  Step();
  EXPECT_EQ(Shown("Gate/Card/Countdown"), "(not shown)");
  EXPECT_NE(Shown("Gate/Card/Pad/OK"), "(not shown)");
  EXPECT_NE(Shown("Gate/Card/Question"), "(not shown)") << "a fresh question comes by itself";
  // Answering the question that came by itself shows that the gate works again after the wait.
  Answer(Gate().Question().Answer());
  EXPECT_EQ(opener.opened.size(), 1u);
}

}  // namespace
