/*
 * Places rectangles on a canvas and checks where they land on the screen, in numbers worked out by
 * hand from the anchors, pivots, offsets and the canvas scale. The first test resizes the screen
 * under one set of widgets; the others keep the fixture's 1920x1080, where a canvas unit is a
 * pixel. They cover editing offsets, hits on a turned and scaled shape, bad scaler values and the
 * part of its rectangle that an image draws in. Screen rectangles have their origin at the bottom
 * left, with y growing upwards.
 */
#include <gtest/gtest.h>

#include "engine/ui/canvas_scaler.h"

#include "tests/engine/ui/ui_test_support.h"
#include "tests/support/log_capture.h"

namespace {

using engine::Vector2;

// Compares within a hundredth of a pixel, as the expected values are rounded to three decimals.
void ExpectRect(const engine::Rect& got, const engine::Rect& want, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, 0.01f) << what;
  EXPECT_NEAR(got.y, want.y, 0.01f) << what;
  EXPECT_NEAR(got.width, want.width, 0.01f) << what;
  EXPECT_NEAR(got.height, want.height, 0.01f) << what;
}

// The scales are those of the canvas at three match values; the three rectangles hold for match
// 0.5 only.
struct ScreenCase {
  const char* name;
  int width;
  int height;
  float scaleByWidth;    // match 0
  float scaleBetween;    // match 0.5
  float scaleByHeight;   // match 1
  engine::Rect centred;  // 200x100, 100 below the centre
  engine::Rect corner;   // 120x120, 32 in from the bottom-right corner
  engine::Rect footer;   // the bottom 80, 40 in from either side
};

class LayoutTest : public ui_tests::UiFixture {};

// The canvas matches halfway between width and height; the widgets' anchors keep
// them centred, in the corner and stretched along the bottom on every screen.
TEST_F(LayoutTest, AnchorsAndTheScalerPlaceWidgetsOnEveryAspect) {
  // On 1024x768 the width gives 1024 / 1920 = 0.5333 and the height 768 / 1080 = 0.7111. Halfway
  // is their geometric mean, sqrt(0.5333 * 0.7111) = 0.6158, not the plain average 0.6222. The
  // centred widget is then 200 * 0.6158 = 123.168 wide and starts at 512 - 61.584 = 450.416.
  const ScreenCase cases[] = {
      {"4:3",
       1024,
       768,
       0.533333f,
       0.615840f,
       0.711111f,
       {450.416f, 291.624f, 123.168f, 61.584f},
       {930.392f, 19.707f, 73.901f, 73.901f},
       {24.634f, 0.0f, 974.733f, 49.267f}},
      {"16:9",
       1280,
       720,
       0.666667f,
       0.666667f,
       0.666667f,
       {573.333f, 260.0f, 133.333f, 66.667f},
       {1178.667f, 21.333f, 80.0f, 80.0f},
       {26.667f, 0.0f, 1226.667f, 53.333f}},
      {"21:9",
       2560,
       1080,
       1.333333f,
       1.154701f,
       1.0f,
       {1164.530f, 366.795f, 230.940f, 115.470f},
       {2384.486f, 36.950f, 138.564f, 138.564f},
       {46.188f, 0.0f, 2467.624f, 92.376f}},
  };
  engine::Canvas& canvas = engine::CreateCanvas(world(), "Screen");
  auto* scaler = canvas.GetComponent<engine::CanvasScaler>();
  engine::GameObject& root = canvas.Owner();

  engine::RectTransform& centred = Rect(root, "Centred", {200, 100}, {0, -100});
  engine::RectTransform& corner = Rect(root, "Corner", {120, 120}, {-32, 32});
  // With anchor and pivot both at the bottom-right corner, the position {-32, 32} becomes the gap
  // to that corner, scaled with the canvas.
  corner.SetAnchors({1, 0}, {1, 0});
  corner.SetPivot({1, 0});
  engine::RectTransform& footer = engine::CreateRect(root, "Footer");
  footer.SetAnchors({0, 0}, {1, 0});
  footer.SetPivot({0.5f, 0});
  // The anchors span the parent's full width, so these offsets are insets: 40 from the left edge
  // and, below, -40 from the right, with the top 80 above the bottom.
  footer.SetOffsetMin({40, 0});
  footer.SetOffsetMax({-40, 80});

  for (const ScreenCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The widgets are not rebuilt between cases, so a scale or rectangle kept from the previous
    // screen size would fail here.
    engine::Screen::SetSize(c.width, c.height);
    const Vector2 screen{static_cast<float>(c.width), static_cast<float>(c.height)};
    scaler->SetMatchWidthOrHeight(0.0f);
    EXPECT_NEAR(canvas.ScaleFactor(), c.scaleByWidth, 1e-5f);
    scaler->SetMatchWidthOrHeight(1.0f);
    EXPECT_NEAR(canvas.ScaleFactor(), c.scaleByHeight, 1e-5f);
    // Half comes last because the rectangles checked below are worked out for it.
    scaler->SetMatchWidthOrHeight(0.5f);
    EXPECT_NEAR(canvas.ScaleFactor(), c.scaleBetween, 1e-5f);
    EXPECT_NEAR(scaler->ScaleFactorFor(screen), c.scaleBetween, 1e-5f);

    ExpectRect(canvas.GetComponent<engine::RectTransform>()->ScreenRect(),
               {0, 0, screen.x, screen.y}, "the canvas covers the screen");
    ExpectRect(centred.ScreenRect(), c.centred, "centred");
    ExpectRect(corner.ScreenRect(), c.corner, "corner");
    ExpectRect(footer.ScreenRect(), c.footer, "footer");
  }
}

TEST_F(LayoutTest, OffsetsMoveOneCornerAndKeepTheOther) {
  engine::GameObject& root = engine::CreateCanvas(world(), "Screen").Owner();
  engine::RectTransform& rect = Rect(root, "Panel", {300, 200}, {10, 20});
  // An uneven pivot, so that moving one corner has to correct the anchored position as well as the
  // size. The max corner starts at {10 + 0.75 * 300, 20 + 0.25 * 200} = {235, 70}.
  rect.SetPivot({0.25f, 0.75f});
  const Vector2 keptMax = rect.OffsetMax();
  rect.SetOffsetMin({-500, -300});
  EXPECT_EQ(rect.OffsetMin(), (Vector2{-500, -300}));
  EXPECT_EQ(rect.OffsetMax(), keptMax);
  const Vector2 keptMin = rect.OffsetMin();
  rect.SetOffsetMax({400, 100});
  EXPECT_EQ(rect.OffsetMax(), (Vector2{400, 100}));
  EXPECT_EQ(rect.OffsetMin(), keptMin);
  // Both anchors are one point, so the size is max minus min: 400 + 500 = 900 and 100 + 300 = 400.
  EXPECT_EQ(rect.SizeDelta(), (Vector2{900, 400}));
}

// Scale and turn are the object's Transform's; a quarter turn about the pivot
// swaps the screen rectangle's sides, and the hit test follows the turned shape.
TEST_F(LayoutTest, AScaledAndTurnedWidgetIsHitWhereItIsDrawn) {
  engine::GameObject& root = engine::CreateCanvas(world(), "Screen").Owner();
  engine::RectTransform& parent = Rect(root, "Parent", {400, 400});
  parent.SetLocalScale({2, 2});
  engine::RectTransform& bar = Rect(parent.Owner(), "Bar", {100, 10}, {50, 0});
  bar.SetLocalRotation(90.0f);
  // The parent's scale of 2 puts the pivot at 960 + 2 * 50 = 1060 and makes the bar 200 by 20.
  // Turned, it spans x 1050 to 1070 and y 440 to 640.
  ExpectRect(bar.ScreenRect(), {1050.0f, 440.0f, 20.0f, 200.0f}, "turned bar");
  EXPECT_TRUE(bar.ContainsScreenPoint({1060, 630}));
  EXPECT_FALSE(bar.ContainsScreenPoint({1150, 545})) << "where the unturned bar would be";
  // The point tested next is the bar's own centre, so only its lack of width can rule it out.
  bar.SetLocalScale({0, 1});
  EXPECT_FALSE(bar.ContainsScreenPoint({1060, 540})) << "a zero scale covers nothing";
}

TEST_F(LayoutTest, BadScalerValuesAreLoggedAndKeptSafe) {
  testing_support::LogCapture log;
  auto& scaler = *engine::CreateCanvas(world(), "Screen").GetComponent<engine::CanvasScaler>();
  // A reference side of zero cannot be scaled against, so the default replaces the whole pair. The
  // match value below is clamped to 1 instead; each of the two logs one warning.
  scaler.SetReferenceResolution({0, 1080});
  EXPECT_EQ(scaler.ReferenceResolution(), engine::CanvasScaler::kDefaultReferenceResolution);
  scaler.SetMatchWidthOrHeight(3.0f);
  EXPECT_EQ(scaler.MatchWidthOrHeight(), 1.0f);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2u);
  EXPECT_EQ(scaler.ScaleFactorFor({0, 0}), 1.0f) << "a screen without a size";
}

}  // namespace

namespace {

TEST_F(LayoutTest, PreservingTheAspectFitsThePictureCentredUnlessItIsSliced) {
  engine::GameObject& root = engine::CreateCanvas(world(), "Screen").Owner();
  engine::Image& image = ImageAt(root, "Logo", {400, 400});
  engine::Sprite wide;
  wide.textureKey = "Logo";
  wide.pixelSize = {200, 100};
  image.SetSprite(wide);
  EXPECT_EQ(image.DrawRect(), (engine::Rect{-200, -200, 400, 400})) << "stretched by default";
  image.SetPreserveAspect(true);
  // The picture is 2:1, so in 400x400 the width limits it to 400x200, and in the 400x100 set next
  // the height limits it to 200x100. DrawRect is relative to the pivot, here the centre.
  EXPECT_EQ(image.DrawRect(), (engine::Rect{-200, -100, 400, 200}));
  image.GetComponent<engine::RectTransform>()->SetSizeDelta({400, 100});
  EXPECT_EQ(image.DrawRect(), (engine::Rect{-100, -50, 200, 100}));
  wide.border = {10, 10, 10, 10};
  image.SetSprite(wide);
  // Aspect keeping is still switched on, but the sliced type overrides it.
  image.SetType(engine::Image::Type::Sliced);
  EXPECT_TRUE(image.IsSliced());
  EXPECT_EQ(image.DrawRect(), (engine::Rect{-200, -50, 400, 100})) << "slices fill the rectangle";
}

}  // namespace
