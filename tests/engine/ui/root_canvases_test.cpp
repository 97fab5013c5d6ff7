#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "engine/ui/widget_factory.h"

#include "tests/engine/ui/ui_test_support.h"

namespace {

using engine::Canvas;

class RootCanvases : public ui_tests::UiFixture {
 protected:
  std::vector<Canvas*> Found() { return Canvas::RootCanvasesInDrawOrder(world()); }
};

// The canvases are kept between frames; each of these changes must still show in
// the next answer, after one was already given.
TEST_F(RootCanvases, FollowCanvasesMadeDestroyedSwitchedAndReordered) {
  Canvas& low = engine::CreateCanvas(world(), "Low", 0);
  Canvas& high = engine::CreateCanvas(world(), "High", 5);
  EXPECT_EQ(Found(), (std::vector<Canvas*>{&low, &high}));

  Canvas& middle = engine::CreateCanvas(world(), "Middle", 2);
  EXPECT_EQ(Found(), (std::vector<Canvas*>{&low, &middle, &high}));

  high.SetSortOrder(-1);
  EXPECT_EQ(Found(), (std::vector<Canvas*>{&high, &low, &middle}));

  middle.Owner().SetActive(false);
  low.SetEnabled(false);
  EXPECT_EQ(Found(), (std::vector<Canvas*>{&high}));
  middle.Owner().SetActive(true);
  low.SetEnabled(true);

  // Nested under another, a canvas is an ordinary widget of it.
  Canvas& inner = engine::CreateCanvas(world(), "Inner", 9);
  inner.Owner().SetParent(&low.Owner());
  EXPECT_EQ(Found(), (std::vector<Canvas*>{&high, &low, &middle}));

  // Gone from the answer once destroyed, and never read after it is deleted.
  world().Destroy(middle.Owner());
  EXPECT_EQ(Found(), (std::vector<Canvas*>{&high, &low}));
  Step();
  EXPECT_EQ(Found(), (std::vector<Canvas*>{&high, &low}));
  world().Destroy(high);
  Step();
  EXPECT_EQ(Found(), (std::vector<Canvas*>{&low}));
}

}  // namespace
