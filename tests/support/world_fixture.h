#pragma once
// A headless world for tests: it steps frames at the headless backend's fixed
// 1/30 s and gives a fresh world to every test.

#include <memory>
#include <string_view>

#include <gtest/gtest.h>

#include "engine/backend/headless/headless_backend.h"
#include "engine/scene/world.h"

namespace testing_support {

class WorldFixture : public ::testing::Test {
 protected:
  WorldFixture();
  ~WorldFixture() override;
  // Ends the world before the test's own members die, so that destroy hooks
  // writing into them still find them alive.
  void TearDown() override;

  // Runs n frames of 1/30 s each.
  void Step(int frames = 1);
  // Runs frames until the condition holds; fails the test after maxFrames.
  bool StepUntil(const std::function<bool()>& condition, int maxFrames = 600);
  // Taps the widget at that path as a finger would (finger_tap.h) and runs the
  // tap's two frames; false, and a failure, when a child could not tap it.
  bool Tap(std::string_view path);
  // Ends this world and starts a fresh one, for tests that loop over cases.
  void RestartWorld();
  // A scene with this name that builds nothing, registered and loaded at once.
  void OpenEmptyScene(const std::string& name = "Test");

  engine::World& world() { return *world_; }

 private:
  std::unique_ptr<engine::World> world_;
};

}  // namespace testing_support
