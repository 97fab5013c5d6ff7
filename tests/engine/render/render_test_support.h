#pragma once
// Shared pieces of the render tests: a world with a screen of known size, put back
// to the default size afterwards so that tests do not lean on one another.

#include <gtest/gtest.h>

#include "engine/core/math.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/world.h"

#include "tests/support/world_fixture.h"

namespace render_tests {

inline void ExpectNear(engine::Vector3 actual, engine::Vector3 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class RenderTest : public testing_support::WorldFixture {
 protected:
  RenderTest() {
    engine::Screen::SetSize(1280, 720);
    OpenEmptyScene();
  }
  ~RenderTest() override {
    engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
  }

  engine::Camera& MakeCamera(engine::Vector3 position, engine::Vector3 lookAt, bool main = true) {
    engine::GameObject& object = world().CreateObject("Camera");
    object.GetTransform().SetPosition(position);
    object.GetTransform().LookAt(lookAt);
    if (main) object.SetTag(std::string(engine::Camera::kMainCameraTag));
    return object.AddComponent<engine::Camera>();
  }
};

}  // namespace render_tests
