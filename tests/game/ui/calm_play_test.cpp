// The grown-ups' calm settings in the puzzle: a hidden clock shows neither in the
// bar nor on the win card while the stars still follow the time, and calm motion
// throws no confetti, sets the stars down without their pop and slows the idles.

#include <cstddef>
#include <functional>

#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/scene/world.h"

#include "game/flow/loading_screen.h"
#include "game/puzzle/actor_handler.h"
#include "game/puzzle/brackenfold.h"
#include "game/puzzle/grid_actor.h"
#include "game/puzzle/idle_behaviour.h"
#include "game/state/game_manager.h"
#include "game/ui/game_ui.h"
#include "tests/support/boot_fixture.h"

namespace {

using game::GameManager;
using game::GameUI;

class CalmPlayTest : public testing_support::BootFixture {
 protected:
  // Global level `level` from the title with slot 0, after `settings` has set the
  // grown-ups' settings on the title.
  GameUI& OpenLevelWith(int level, const std::function<void()>& settings) {
    return OpenLevelFromTitle(level, settings);
  }
};

TEST_F(CalmPlayTest, AHiddenClockShowsNeitherInTheBarNorOnTheWinCardAndTheStarsFollowTheTime) {
  for (bool hidden : {false, true}) {
    SCOPED_TRACE(hidden ? "hidden" : "shown");
    // Starter's second level: its stars follow the time, as the first level's do not.
    GameUI& ui = OpenLevelWith(1, [hidden] { GameManager::SetHideClock(hidden); });
    ASSERT_EQ(ui.clockParts.size(), 3u);
    EXPECT_EQ(ui.txtTimer->Owner().ActiveInHierarchy(), !hidden);
    ui.secondsPlayed = 600;  // far past the level's goal
    ui.ShowWinPopup();
    Step(60);
    ASSERT_TRUE(ui.isShowingWinPopup);
    for (const auto& part : ui.clockParts) EXPECT_EQ(part->ActiveSelf(), !hidden);
    EXPECT_EQ(ui.starsWon, 1) << "the time still counts";
    Tap("GameUI/Win/Panel/Buttons/Menu");
  }
}

TEST_F(CalmPlayTest, CalmMotionThrowsNoConfettiPopsNoStarAndSlowsTheIdles) {
  for (bool calm : {false, true}) {
    SCOPED_TRACE(calm ? "calm" : "lively");
    GameUI& ui = OpenLevelWith(0, [calm] { GameManager::SetCalmMotion(calm); });
    const auto& animals = game::Brackenfold::current->actorHandler->enemyActors;
    ASSERT_FALSE(animals.empty());
    EXPECT_FLOAT_EQ(animals.front()->animator->Speed(),
                    calm ? game::IdleBehaviour::kCalmSpeed : 1.0f);

    ui.ShowWinPopup();
    ASSERT_TRUE(StepUntil([&] { return ui.stars[0]->Owner().ActiveSelf(); }));
    const float firstScale = ui.stars[0]->GetTransform().LocalScale().x;
    if (calm) {
      EXPECT_FLOAT_EQ(firstScale, 1.0f) << "the star is simply there";
    } else {
      EXPECT_LT(firstScale, 0.5f) << "the star grows in";
    }
    Step(60);
    std::size_t particles = 0;
    for (const auto& effect : ui.confetti) particles += effect->Particles().size();
    EXPECT_EQ(particles == 0, calm);
    Tap("GameUI/Win/Panel/Buttons/Menu");
  }
}

}  // namespace
