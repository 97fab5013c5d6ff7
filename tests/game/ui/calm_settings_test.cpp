// The grown-ups' calm settings on the title: their panel opens only behind the
// parental gate, and each tick box changes its setting and writes it at once.

#include <string>

#include <gtest/gtest.h>

#include "game/state/game_manager.h"
#include "game/ui/parental_gate.h"
#include "tests/game/ui/title_fixture.h"

namespace {

using game::GameManager;
using title_test::TitleScreenTest;

class CalmSettingsTest : public TitleScreenTest {
 protected:
  // Types the number as a player would, one tap for each decimal digit and then OK: 12 taps 1, 2,
  // OK.
  void Answer(int answer) {
    for (char digit : std::to_string(answer)) Tap(std::string("Gate/Card/Pad/") + digit);
    Tap("Gate/Card/Pad/OK");
  }
};

TEST_F(CalmSettingsTest, TheTickBoxesOpenOnlyBehindTheGateAndTheSaveHoldsThem) {
  StepUntilTheLogoIsGone();
  Title().GoToSettings();
  Step();
  game::ParentalGate& gate = *Title().parentalGate;

  Tap("Settings/Calm");
  ASSERT_TRUE(gate.IsOpen());
  // One more than the right answer is sure to be wrong. The gate closes on it, so the button must
  // be tapped again for a second try.
  Answer(gate.Question().Answer() + 1);
  EXPECT_FALSE(gate.IsOpen());
  EXPECT_EQ(OpenPanel(), "Settings") << "a wrong answer keeps the calm settings shut";

  Tap("Settings/Calm");
  // The question is read after the gate has opened again, so the answer fits even if a new one was
  // drawn.
  Answer(gate.Question().Answer());
  ASSERT_EQ(OpenPanel(), "Calm");
  EXPECT_FALSE(Title().hideClockOn->ActiveSelf());
  EXPECT_FALSE(Title().calmMotionOn->ActiveSelf());

  Tap("Calm/HideClock");
  Tap("Calm/CalmMotion");
  EXPECT_TRUE(GameManager::HideClock());
  EXPECT_TRUE(GameManager::CalmMotion());
  EXPECT_TRUE(Title().hideClockOn->ActiveSelf());
  EXPECT_TRUE(Title().calmMotionOn->ActiveSelf());
  // Unloading first makes the values below come from the save file and not from memory.
  GameManager::UnloadGame();
  GameManager::LoadGame();
  EXPECT_TRUE(GameManager::HideClock()) << "written to the save file";
  EXPECT_TRUE(GameManager::CalmMotion());

  // A second tap clears the box, so it works both ways.
  Tap("Calm/HideClock");
  EXPECT_FALSE(GameManager::HideClock());
  EXPECT_FALSE(Title().hideClockOn->ActiveSelf());
  Tap("Calm/Back");
  EXPECT_EQ(OpenPanel(), "Settings");
}

}  // namespace
