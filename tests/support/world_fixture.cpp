/*
 * Steps a world for tests: StepUntil and Tap both advance it through Step, and RestartWorld swaps
 * in a new one, so references into the old world end there.
 */
#include "tests/support/world_fixture.h"

#include "tests/support/finger_tap.h"

namespace testing_support {

WorldFixture::WorldFixture() : world_(std::make_unique<engine::World>()) {}
WorldFixture::~WorldFixture() = default;

void WorldFixture::TearDown() { world_.reset(); }

void WorldFixture::RestartWorld() {
  // The old world goes first; the assignment alone would build the new one while the old still
  // lived.
  world_.reset();
  world_ = std::make_unique<engine::World>();
}

void WorldFixture::Step(int frames) {
  for (int i = 0; i < frames; ++i) world_->Step(engine::HeadlessBackend::kFixedStep);
}

bool WorldFixture::StepUntil(const std::function<bool()>& condition, int maxFrames) {
  // The condition is checked before each frame, so one that already holds costs none.
  for (int i = 0; i < maxFrames; ++i) {
    if (condition()) return true;
    Step();
  }
  const bool met = condition();
  EXPECT_TRUE(met) << "condition not met within " << maxFrames << " frames";
  return met;
}

bool WorldFixture::Tap(std::string_view path) {
  if (!QueueTap(*world_, path)) return false;
  Step(2);
  return true;
}

void WorldFixture::OpenEmptyScene(const std::string& name) {
  world_->RegisterScene(name, [](engine::World&) {});
  world_->LoadScene(name);
  world_->CompletePendingLoads();
}

}  // namespace testing_support
