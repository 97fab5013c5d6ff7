/*
 * Checks that the world updates its input before it runs components. A watcher component records
 * the primary touch's phase in its start and update hooks, while the test queues touch events
 * between calls to Step(), each of which runs one frame.
 */
#include <gtest/gtest.h>

#include "engine/input/input_system.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

#include "tests/support/world_fixture.h"

namespace {

// Notes what the primary touch looked like when it started and in each update.
class TouchWatcher : public engine::Component {
 public:
  engine::TouchPhase atStart = engine::TouchPhase::None;
  std::vector<engine::TouchPhase> inUpdates;

 protected:
  void OnStart() override { atStart = Phase(); }
  void OnUpdate() override { inUpdates.push_back(Phase()); }

 private:
  engine::TouchPhase Phase() const {
    return GetWorld().Input().GetTouchscreen()->PrimaryTouch().phase;
  }
};

class WorldInputTest : public testing_support::WorldFixture {};

TEST_F(WorldInputTest, InputOfAFrameIsInPlaceBeforeComponentsStartAndUpdate) {
  OpenEmptyScene();
  auto& watcher = world().CreateObject("Watcher").AddComponent<TouchWatcher>();
  world().Input().TouchDown(0, {10, 10});
  Step();
  world().Input().TouchUp(0);
  Step();
  EXPECT_EQ(watcher.atStart, engine::TouchPhase::Began);
  // The first Step() both starts and updates the watcher, so Began is seen in OnStart and again in
  // the first update. The second Step() adds Ended.
  EXPECT_EQ(watcher.inUpdates, (std::vector{engine::TouchPhase::Began, engine::TouchPhase::Ended}));
  EXPECT_EQ(engine::InputSystem::Current(), &world().Input());
}

}  // namespace
