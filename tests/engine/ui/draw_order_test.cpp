/*
 * Checks that the list of drawn graphics, the camera chosen for the interface, the parent look-ups
 * and the hit tests keep up with changes to the scene. The fixture's helpers collect a fresh list
 * on every call, so a test can look once, change something and look again; the first look gives a
 * stale result the chance to show. Many of the changes are read back without a frame in between,
 * so they have to show at once. Placements from the walk are compared with what each rect resolves
 * for itself through its parents.
 */
#include "engine/ui/draw_order.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"

#include "tests/engine/ui/ui_test_support.h"

namespace {

using engine::DrawItem;
using engine::Graphic;
using engine::RectTransform;

// Exact: the walk and the chain do the same sums in the same order.
void ExpectSamePlacement(const RectTransform::Placement& got, const RectTransform::Placement& want,
                         const std::string& what) {
  EXPECT_EQ(got.rect, want.rect) << what;
  const engine::Affine2& g = got.toScreen;
  const engine::Affine2& w = want.toScreen;
  // The six coefficients are put into vectors so that one expectation compares them all and prints
  // both sides in full when any differ.
  EXPECT_EQ((std::vector<float>{g.a, g.b, g.c, g.d, g.tx, g.ty}),
            (std::vector<float>{w.a, w.b, w.c, w.d, w.tx, w.ty}))
      << what;
}

class DrawOrder : public ui_tests::UiFixture {
 protected:
  std::vector<DrawItem> Collect() {
    std::vector<DrawItem> items;
    engine::CollectDrawItems(world(), items);
    return items;
  }
  // Keeps the order in which the items were collected, so comparing the result checks the drawing
  // order as well as which graphics are present.
  std::vector<Graphic*> Graphics() {
    std::vector<Graphic*> found;
    for (const DrawItem& item : Collect()) found.push_back(item.graphic);
    return found;
  }
  float OpacityOf(const Graphic& graphic) {
    for (const DrawItem& item : Collect()) {
      if (item.graphic == &graphic) return item.group.opacity;
    }
    // The failure is recorded but does not end the function, so a value must still be returned. An
    // opacity of -1 matches none that the tests expect.
    ADD_FAILURE() << "graphic not drawn";
    return -1.0f;
  }
  RectTransform::Placement PlacementOf(const Graphic& graphic) {
    for (const DrawItem& item : Collect()) {
      if (item.graphic == &graphic) return item.placement;
    }
    ADD_FAILURE() << "graphic not drawn";
    return {};
  }
};

// The interface's components are kept between frames; each change must still
// show in the next walk, after one walk was already made.
TEST_F(DrawOrder, FollowsGraphicsAddedRemovedReorderedAndSwitched) {
  engine::Canvas& canvas = engine::CreateCanvas(world(), "Canvas");
  engine::Image& first = ImageAt(canvas.Owner(), "First", {10, 10});
  engine::Image& second = ImageAt(canvas.Owner(), "Second", {10, 10});
  EXPECT_EQ(Graphics(), (std::vector<Graphic*>{&first, &second}));

  // The third image is a child of the second and comes right after it: a parent is listed before
  // its children.
  engine::Image& third = ImageAt(second.Owner(), "Third", {10, 10});
  EXPECT_EQ(Graphics(), (std::vector<Graphic*>{&first, &second, &third}));

  // Moving the second image to the front takes its child along, so the two stay together ahead of
  // the first.
  second.Owner().SetSiblingIndex(0);
  EXPECT_EQ(Graphics(), (std::vector<Graphic*>{&second, &third, &first}));

  // The two switches reach differently far. Disabling the component hides that one graphic and
  // leaves its child drawn, while deactivating an object takes the whole object out of the walk.
  second.SetEnabled(false);
  first.Owner().SetActive(false);
  EXPECT_EQ(Graphics(), (std::vector<Graphic*>{&third}));
  second.SetEnabled(true);
  first.Owner().SetActive(true);

  // Gone from the walk once destroyed, and never read after it is deleted.
  world().Destroy(third);
  // Read before the Step on purpose: the image is only doomed and not yet deleted, but the walk
  // must already leave it out.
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

  // The group sits on the panel and the opacity is read from the image below it, so these checks
  // cover inheritance from a parent object.
  auto& group = panel.Owner().AddComponent<engine::CanvasGroup>();
  group.SetAlpha(0.5f);
  EXPECT_FLOAT_EQ(OpacityOf(image), 0.5f);

  group.SetAlpha(0.25f);
  EXPECT_FLOAT_EQ(OpacityOf(image), 0.25f);

  // A disabled group counts as if it were not there, so the opacity goes back to 1 and not to the
  // last alpha set.
  group.SetEnabled(false);
  EXPECT_FLOAT_EQ(OpacityOf(image), 1.0f);
  // Switched on again before it is destroyed, so that the return to 1 afterwards comes from the
  // destruction and not from the switch.
  group.SetEnabled(true);

  world().Destroy(group);
  Step();
  EXPECT_FLOAT_EQ(OpacityOf(image), 1.0f);
}

TEST_F(DrawOrder, UiCameraFollowsCamerasMadeSwitchedAndDestroyed) {
  (void)engine::CreateCanvas(world(), "Canvas");
  EXPECT_EQ(engine::FindUiCamera(world()), nullptr);

  // This camera has no tag yet and is made before the tagged one, so a search that took the first
  // camera would return it and fail.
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
  // Both cameras are now tagged and enabled, and the one made first is chosen.
  EXPECT_EQ(engine::FindUiCamera(world()), plain.GetComponent<engine::Camera>());

  world().Destroy(plain);
  // The doomed camera is passed over before the frame ends, and the answer stays the same after it
  // has really been deleted.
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
  // The first look-ups have already been answered for the old parent, so an answer kept from then
  // would show here.
  leaf.Owner().SetParent(&other.Owner(), false);
  EXPECT_EQ(leaf.ParentRect(), other.GetComponent<engine::RectTransform>());
  EXPECT_EQ(leaf.RootCanvas(), &other);

  // The leaf is moved out before the other canvas is destroyed; as a child it would be destroyed
  // along with it.
  leaf.Owner().SetParent(&panel.Owner(), false);
  world().Destroy(other.Owner());
  Step();
  EXPECT_EQ(leaf.ParentRect(), &panel);
  // This destroys the rect component and not the object carrying it. The leaf keeps its place in
  // the tree, and the search for a parent rect passes over the object without one and goes on to
  // the canvas.
  world().Destroy(panel);
  EXPECT_EQ(leaf.ParentRect(), outer.GetComponent<engine::RectTransform>());
  Step();
  EXPECT_EQ(leaf.ParentRect(), outer.GetComponent<engine::RectTransform>());
  EXPECT_EQ(leaf.RootCanvas(), &outer);
}

// A canvas on a screen of another shape than its reference, a stretched panel
// pivoted at a corner, a plain object without a rect, a turned and squashed
// widget, a stretched strip inside it and a canvas nested as an ordinary widget:
// each graphic is where its own walk up the chain would put it.
TEST_F(DrawOrder, TheWalkPlacesEveryRectAsItsChainDoes) {
  struct Case {
    const char* name;
    int screenWidth;
    int screenHeight;
    float turn;
    engine::Vector2 scale;
  };
  const Case cases[] = {
      {"upright at the reference size", 1920, 1080, 0.0f, {1, 1}},
      {"turned and squashed on 4:3", 1024, 768, 30.0f, {1.5f, 0.5f}},
      {"mirrored and turned back past upright on 21:9", 2560, 1080, -100.0f, {-1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts each case from a new world, so canvases from the case before do not add their
    // graphics to the count below.
    RestartWorld();
    OpenEmptyScene();
    engine::Screen::SetSize(c.screenWidth, c.screenHeight);
    engine::Canvas& canvas = engine::CreateCanvas(world(), "Canvas");
    canvas.GetComponent<engine::CanvasScaler>()->SetMatchWidthOrHeight(0.5f);
    engine::Image& panel = ImageAt(canvas.Owner(), "Panel", {});
    auto& panelRect = *panel.GetComponent<RectTransform>();
    panelRect.SetAnchors({0.1f, 0.2f}, {0.9f, 0.8f});
    panelRect.SetPivot({0, 1});
    panelRect.SetOffsetMin({12, -8});
    panelRect.SetOffsetMax({-30, 16});
    // The plain object carries an image but no rect, and it sits between two objects that have
    // one. The chain above the turned image therefore has a gap that both ways of placing it must
    // bridge alike.
    engine::GameObject& plain = world().CreateObject("Plain", &panel.Owner());
    auto& bare = plain.AddComponent<engine::Image>();
    engine::Image& turned = ImageAt(plain, "Turned", {240, 120}, {-60, 35});
    turned.GetComponent<RectTransform>()->SetLocalRotation(c.turn);
    turned.GetComponent<RectTransform>()->SetLocalScale(c.scale);
    engine::Image& strip = ImageAt(turned.Owner(), "Strip", {-20, 40}, {5, -10});
    strip.GetComponent<RectTransform>()->SetAnchors({0, 0.5f}, {1, 0.5f});
    // Made as a canvas of its own first and hung under the turned image afterwards. From then on
    // it has to be placed like any other rect in there and not as a full screen.
    engine::Canvas& nested = engine::CreateCanvas(world(), "Nested");
    nested.Owner().SetParent(&turned.Owner(), false);
    (void)ImageAt(nested.Owner(), "InNested", {50, 50}, {10, 20});

    const std::vector<DrawItem> items = Collect();
    // The five are the panel, the plain object's image, the turned image, the strip and the image
    // in the nested canvas. The canvases themselves are not graphics and add no items.
    ASSERT_EQ(items.size(), 5u);
    for (const DrawItem& item : items) {
      const std::string name = item.graphic->AsComponent().Owner().Name();
      const auto* rect = item.graphic->AsComponent().GetComponent<RectTransform>();
      EXPECT_EQ(item.rect, rect) << name;
      // The plain object's image has no rect to resolve, so only its null rect is compared. Its
      // place in the list, straight after the panel, is checked below.
      if (rect) ExpectSamePlacement(item.placement, rect->Resolve(), name);
    }
    EXPECT_EQ(items[1].graphic, &bare);
  }
}

// Nothing is kept from one walk to the next: each kind of change made after a
// walk and a hit test shows in the next of both. The leaf sits near its panel's
// top-right corner, so every change here moves it off where it was.
TEST_F(DrawOrder, AChangeAfterAWalkShowsInTheNextWalkAndHitTest) {
  struct Case {
    const char* name;
    // Each change receives the panel, the leaf and the canvas and uses what it needs, which lets
    // one loop run them all.
    std::function<void(RectTransform& panel, RectTransform& leaf, engine::Canvas& canvas)> change;
  };
  const Case cases[] = {
      {"the panel's anchored position",
       [](RectTransform& panel, RectTransform&, engine::Canvas&) {
         panel.SetAnchoredPosition({-300, -200});
       }},
      {"the panel's size",
       [](RectTransform& panel, RectTransform&, engine::Canvas&) {
         panel.SetSizeDelta({700, 500});
       }},
      {"the panel's anchors",
       [](RectTransform& panel, RectTransform&, engine::Canvas&) {
         panel.SetAnchors({0, 0}, {0, 0});
       }},
      {"the panel's pivot",
       [](RectTransform& panel, RectTransform&, engine::Canvas&) {
         panel.SetPivot({1, 1});
       }},
      {"the panel's top-right offset",
       [](RectTransform& panel, RectTransform&, engine::Canvas&) {
         // Adds to the present offset instead of setting a fixed one, so the panel's top-right
         // corner moves by 150 and 90, and the leaf anchored to it moves along.
         panel.SetOffsetMax(panel.OffsetMax() + engine::Vector2{150, 90});
       }},
      {"the panel's scale",
       [](RectTransform& panel, RectTransform&, engine::Canvas&) {
         panel.SetLocalScale({2, 2});
       }},
      {"the panel's turn", [](RectTransform& panel, RectTransform&,
                              engine::Canvas&) { panel.SetLocalRotation(90.0f); }},
      {"the leaf's own position",
       [](RectTransform&, RectTransform& leaf, engine::Canvas&) {
         leaf.SetAnchoredPosition({-250, -180});
       }},
      {"the leaf's parent",
       [](RectTransform&, RectTransform& leaf, engine::Canvas& canvas) {
         // World placement is not kept, so the leaf's offset of -30 on both axes now counts from
         // the canvas's top-right corner instead of the panel's.
         leaf.Owner().SetParent(&canvas.Owner(), false);
       }},
      {"the screen's size",
       [](RectTransform&, RectTransform&, engine::Canvas&) { engine::Screen::SetSize(1280, 720); }},
      {"the canvas scaler's reference",
       [](RectTransform&, RectTransform&, engine::Canvas& canvas) {
         // The screen is 1920 by 1080 in this test, so both ratios to the new reference come to 2
         // and the scale is 2 whichever of width and height the scaler follows.
         canvas.GetComponent<engine::CanvasScaler>()->SetReferenceResolution({960, 540});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RestartWorld();
    OpenEmptyScene();
    // Set again in every pass, because the size is set on the screen and not on the world, and one
    // of the cases changes it to 1280 by 720.
    engine::Screen::SetSize(1920, 1080);
    engine::Canvas& canvas = engine::CreateCanvas(world(), "Canvas");
    auto& panel =
        *ImageAt(canvas.Owner(), "Panel", {400, 300}, {200, 100}).GetComponent<RectTransform>();
    engine::Image& leafImage = ImageAt(panel.Owner(), "Leaf", {20, 20}, {-30, -30});
    auto& leaf = *leafImage.GetComponent<RectTransform>();
    // Anchored to the panel's top-right corner, so the leaf follows changes to the panel's size
    // and offsets and not just to its position.
    leaf.SetAnchors({1, 1}, {1, 1});
    engine::EventSystem& events = engine::EventSystem::Of(world());

    const RectTransform::Placement before = PlacementOf(leafImage);
    const engine::Vector2 oldCentre = before.ScreenRect().Center();
    // Together with the walk above, this makes sure that both the walk and the hit test have run
    // once before the change. It also proves that the old centre did hit the leaf.
    ASSERT_EQ(events.Raycast(oldCentre), &leaf.Owner());
    c.change(panel, leaf, canvas);

    const RectTransform::Placement after = PlacementOf(leafImage);
    ExpectSamePlacement(after, leaf.Resolve(), "the walk after the change");
    // Guards the last check: if the leaf still covered its old centre, hitting it there would be
    // right and would say nothing about stale placements.
    ASSERT_FALSE(after.ContainsScreenPoint(oldCentre)) << "the change must move the leaf away";
    EXPECT_EQ(events.Raycast(after.ScreenRect().Center()), &leaf.Owner());
    // Only the leaf is ruled out here. The old centre may well hit something else, such as the
    // panel, so no particular result is expected.
    EXPECT_NE(events.Raycast(oldCentre), &leaf.Owner());
  }
}

}  // namespace
