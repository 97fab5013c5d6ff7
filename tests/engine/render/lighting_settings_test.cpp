/*
 * Checks that ambient colour belongs to a scene and not to the world as a whole: one scene's setup
 * function sets it, then the persistent scene and a second scene must still read the default.
 */
#include "engine/render/lighting_settings.h"

#include <gtest/gtest.h>

#include "tests/support/world_fixture.h"

namespace {

using engine::Color;
using engine::LightingSettings;

class LightingSettingsTest : public testing_support::WorldFixture {};

TEST_F(LightingSettingsTest, EachSceneHasItsOwnAmbientColourAndANewSceneStartsFromTheDefault) {
  const Color warm{0.6f, 0.5f, 0.4f, 1.0f};
  world().RegisterScene("Brackenfold",
                        [&](engine::World& w) { LightingSettings::Of(w).ambientColor = warm; });
  world().RegisterScene("Home", [](engine::World&) {});
  const Color fallback = LightingSettings{}.ambientColor;

  world().LoadScene("Brackenfold");
  world().CompletePendingLoads();
  EXPECT_EQ(LightingSettings::Of(world()).ambientColor, warm);
  EXPECT_EQ(LightingSettings::Of(world().PersistentScene()).ambientColor, fallback);

  world().LoadScene("Home");
  // This time an ordinary step, not CompletePendingLoads, has to bring the requested scene in
  // before the checks.
  Step();
  EXPECT_EQ(world().ActiveSceneName(), "Home");
  EXPECT_EQ(LightingSettings::Of(world()).ambientColor, fallback);
}

}  // namespace
