#include "engine/ui/draw_order.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/ui/canvas_group.h"

#include "tests/engine/ui/ui_test_support.h"

namespace {

using engine::DrawItem;
using engine::Graphic;

class DrawOrder : public ui_tests::UiFixture {
 protected:
  std::vector<DrawItem> Collect() {
    std::vector<DrawItem> items;
    engine::CollectDrawItems(world(), items);
    return items;
  }
  std::vector<Graphic*> Graphics() {
    std::vector<Graphic*> found;
    for (const DrawItem& item : Collect()) found.push_back(item.graphic);
    return found;
  }
  float OpacityOf(const Graphic& graphic) {
    for (const DrawItem& item : Collect()) {
      if (item.graphic == &graphic) return item.group.opacity;
    }
    ADD_FAILURE() << "graphic not drawn";
    return -1.0f;
  }
};

// The interface's components are kept between frames; each change must still
// show in the next walk, after one walk was already made.
TEST_F(DrawOrder, FollowsGraphicsAddedRemovedReorderedAndSwitched) {
  engine::Canvas& canvas = engine::CreateCanvas(world(), "Canvas");
  engine::Image& first = ImageAt(canvas.Owner(), "First", {10, 10});
  engine::Image& second = ImageAt(canvas.Owner(), "Second", {10, 10});
  EXPECT_EQ(Graphics(), (std::vector<Graphic*>{&first, &second}));

  engine::Image& third = ImageAt(second.Owner(), "Third", {10, 10});
  EXPECT_EQ(Graphics(), (std::vector<Graphic*>{&first, &second, &third}));

  second.Owner().SetSiblingIndex(0);
  EXPECT_EQ(Graphics(), (std::vector<Graphic*>{&second, &third, &first}));

  second.SetEnabled(false);
  first.Owner().SetActive(false);
  EXPECT_EQ(Graphics(), (std::vector<Graphic*>{&third}));
  second.SetEnabled(true);
  first.Owner().SetActive(true);

  // Gone from the walk once destroyed, and never read after it is deleted.
  world().Destroy(third);
  EXPECT_EQ(Graphics(), (std::vector<Graphic*>{&second, &first}));
  Step();
  EXPECT_EQ(Graphics(), (std::vector<Graphic*>{&second, &first}));
  world().Destroy(first.Owner());
  Step();
  EXPECT_EQ(Graphics(), (std::vector<Graphic*>{&second}));
}

TEST_F(DrawOrder, FollowsGroupsAddedChangedAndSwitched) {
  engine::Canvas& canvas = engine::CreateCanvas(world(), "Canvas");
  engine::RectTransform& panel = Rect(canvas.Owner(), "Panel", {50, 50});
  engine::Image& image = ImageAt(panel.Owner(), "Image", {10, 10});
  EXPECT_FLOAT_EQ(OpacityOf(image), 1.0f);

  auto& group = panel.Owner().AddComponent<engine::CanvasGroup>();
  group.SetAlpha(0.5f);
  EXPECT_FLOAT_EQ(OpacityOf(image), 0.5f);

  group.SetAlpha(0.25f);
  EXPECT_FLOAT_EQ(OpacityOf(image), 0.25f);

  group.SetEnabled(false);
  EXPECT_FLOAT_EQ(OpacityOf(image), 1.0f);
  group.SetEnabled(true);

  world().Destroy(group);
  Step();
  EXPECT_FLOAT_EQ(OpacityOf(image), 1.0f);
}

TEST_F(DrawOrder, UiCameraFollowsCamerasMadeSwitchedAndDestroyed) {
  (void)engine::CreateCanvas(world(), "Canvas");
  EXPECT_EQ(engine::FindUiCamera(world()), nullptr);

  engine::GameObject& plain = world().CreateObject("Plain");
  (void)plain.AddComponent<engine::Camera>();
  engine::GameObject& tagged = world().CreateObject("Tagged");
  tagged.SetTag(std::string(engine::Canvas::kUiCameraTag));
  auto& camera = tagged.AddComponent<engine::Camera>();
  EXPECT_EQ(engine::FindUiCamera(world()), &camera);

  camera.SetEnabled(false);
  EXPECT_EQ(engine::FindUiCamera(world()), nullptr);
  camera.SetEnabled(true);
  // Tagged after it was found: the tag is read each time.
  plain.SetTag(std::string(engine::Canvas::kUiCameraTag));
  EXPECT_EQ(engine::FindUiCamera(world()), plain.GetComponent<engine::Camera>());

  world().Destroy(plain);
  EXPECT_EQ(engine::FindUiCamera(world()), &camera);
  Step();
  EXPECT_EQ(engine::FindUiCamera(world()), &camera);
}

TEST_F(DrawOrder, ARectFindsItsParentAndCanvasAfterEitherChanges) {
  engine::Canvas& outer = engine::CreateCanvas(world(), "Outer");
  engine::RectTransform& panel = Rect(outer.Owner(), "Panel", {50, 50});
  engine::RectTransform& leaf = Rect(panel.Owner(), "Leaf", {10, 10});
  EXPECT_EQ(leaf.ParentRect(), &panel);
  EXPECT_EQ(leaf.RootCanvas(), &outer);

  engine::Canvas& other = engine::CreateCanvas(world(), "Other");
  leaf.Owner().SetParent(&other.Owner(), false);
  EXPECT_EQ(leaf.ParentRect(), other.GetComponent<engine::RectTransform>());
  EXPECT_EQ(leaf.RootCanvas(), &other);

  leaf.Owner().SetParent(&panel.Owner(), false);
  world().Destroy(other.Owner());
  Step();
  EXPECT_EQ(leaf.ParentRect(), &panel);
  world().Destroy(panel);
  EXPECT_EQ(leaf.ParentRect(), outer.GetComponent<engine::RectTransform>());
  Step();
  EXPECT_EQ(leaf.ParentRect(), outer.GetComponent<engine::RectTransform>());
  EXPECT_EQ(leaf.RootCanvas(), &outer);
}

}  // namespace
