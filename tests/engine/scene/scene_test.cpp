// Scenes by name: single-mode loads, survivors, and lookups that ignore case.

#include <memory>

#include <gtest/gtest.h>

#include "tests/support/log_capture.h"
#include "tests/support/world_fixture.h"

namespace {

using engine::GameObject;
using engine::Ref;

// Registers two scenes that each build one marker object, "title" or "board", so finding a marker
// tells which scene was built. Every test of this fixture starts with Titlescreen active.
class SceneTest : public testing_support::WorldFixture {
 protected:
  void SetUp() override {
    world().RegisterScene("Titlescreen", [](engine::World& w) { w.CreateObject("title"); });
    world().RegisterScene("Brackenfold", [](engine::World& w) { w.CreateObject("board"); });
    world().LoadScene("Titlescreen");
    // Finishes the load without running a frame, so the tests do not begin with a switch still
    // pending.
    world().CompletePendingLoads();
  }
};

TEST_F(SceneTest, SingleModeLoadKeepsOnlyTheSurvivors) {
  GameObject& keeper = world().CreateObject("keeper");
  GameObject& keptChild = world().CreateObject("keptChild", &keeper);
  // Only the parent is marked; its child is checked through a weak reference to show that it is
  // carried along.
  world().KeepAcrossScenes(keeper);
  Ref<GameObject> title = world().FindObject("title");
  Ref<GameObject> child = keptChild;
  ASSERT_TRUE(title);

  engine::SceneLoadHandle load = world().LoadScene("Brackenfold");
  ASSERT_TRUE(load);
  EXPECT_FALSE(load->IsDone());
  EXPECT_EQ(world().ActiveSceneName(), "Titlescreen")
      << "the switch waits for the end of the frame";

  Step();
  EXPECT_TRUE(load->IsDone());
  EXPECT_EQ(world().ActiveSceneName(), "Brackenfold");
  EXPECT_FALSE(title);
  EXPECT_TRUE(child);
  EXPECT_NE(world().FindObject("keeper"), nullptr);
  EXPECT_NE(world().FindObject("board"), nullptr);
  // The one root is the board. The keeper is still found by name but is not counted among the
  // roots of the new scene.
  EXPECT_EQ(world().ActiveScene().Roots().size(), 1u);
}

TEST_F(SceneTest, NamesMatchWithoutRegardToCase) {
  // The spelling differs from the registered one in its capital S. The active name is expected in
  // the registered spelling, not in the one asked for.
  engine::SceneLoadHandle load = world().LoadScene("TitleScreen");
  ASSERT_TRUE(load);
  Step();
  EXPECT_EQ(world().ActiveSceneName(), "Titlescreen");
  EXPECT_TRUE(world().HasScene("BRACKENFOLD"));
}

TEST_F(SceneTest, AnAliasLoadsTheSceneUnderItsOwnName) {
  EXPECT_TRUE(world().RegisterSceneAlias("Home", "Titlescreen"));
  // Leaves Titlescreen first; otherwise the final check on the active name would hold even if the
  // alias loaded nothing.
  world().LoadScene("Brackenfold");
  Step();
  ASSERT_TRUE(world().LoadScene("home"));
  Step();
  EXPECT_EQ(world().ActiveSceneName(), "Titlescreen");
  // The capture starts only now, so the single error belongs to the alias with an unknown target,
  // and the HasScene query after it must add none.
  testing_support::LogCapture log;
  EXPECT_FALSE(world().RegisterSceneAlias("Away", "Nowhere"));
  EXPECT_FALSE(world().HasScene("Away"));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

TEST_F(SceneTest, UnknownNameIsLoggedAndChangesNothing) {
  testing_support::LogCapture log;
  EXPECT_EQ(world().LoadScene("Nowhere"), nullptr);
  Step();
  EXPECT_EQ(world().ActiveSceneName(), "Titlescreen");
  EXPECT_NE(world().FindObject("title"), nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
  EXPECT_TRUE(log.Contains("Nowhere"));
}

TEST_F(SceneTest, KeepingAChildKeepsItsWholeTree) {
  GameObject& root = world().CreateObject("root");
  GameObject& leaf = world().CreateObject("leaf", &root);
  testing_support::LogCapture log;
  world().KeepAcrossScenes(leaf);
  world().LoadScene("Brackenfold");
  Step();
  EXPECT_NE(world().FindObject("root"), nullptr);
  // The capture was opened before KeepAcrossScenes and spans the load too, so the one warning is
  // the total for marking a child and switching scenes.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
}

// Uses no fixture, because a world held by one would still be active after both of these are gone
// and the last expectation, a null pointer, would fail.
TEST(ActiveWorldTest, IsTheNewestLiveWorldWhicheverDiesFirst) {
  for (const bool olderDiesFirst : {true, false}) {
    SCOPED_TRACE(olderDiesFirst ? "older world dies first" : "newer world dies first");
    auto older = std::make_unique<engine::World>();
    auto newer = std::make_unique<engine::World>();
    EXPECT_EQ(engine::World::Active(), newer.get());
    if (olderDiesFirst) {
      older.reset();
      EXPECT_EQ(engine::World::Active(), newer.get());
    } else {
      newer.reset();
      EXPECT_EQ(engine::World::Active(), older.get());
    }
    // Both pointers are reset in either run. One of them is already empty, and resetting an empty
    // unique_ptr does nothing.
    older.reset();
    newer.reset();
    EXPECT_EQ(engine::World::Active(), nullptr);
  }
}

}  // namespace
