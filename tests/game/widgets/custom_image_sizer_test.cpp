// The picture sizer on screens of several shapes, in one table, and the placement
// it clears; a picture with a part to keep, covering parents of every shape and
// following a change of its parent's size.

#include "game/widgets/custom_image_sizer.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widget_factory.h"

#include "tests/support/world_fixture.h"

namespace {

using engine::Vector2;

class CustomImageSizerTest : public testing_support::WorldFixture {
 protected:
  void TearDown() override {
    WorldFixture::TearDown();
    engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
  }

  // A picture on a canvas that is always 1080 units high, sized on a screen of
  // this many pixels; its rect transform once the sizer has run.
  engine::RectTransform& SizedPicture(int width, int height, bool stretchHorizontal) {
    RestartWorld();
    engine::Screen::SetSize(width, height);
    OpenEmptyScene();
    engine::GameObject& camera = world().CreateObject("Main Camera");
    camera.SetTag(std::string(engine::Camera::kMainCameraTag));
    camera.AddComponent<engine::Camera>();
    engine::Canvas& canvas = engine::CreateCanvas(world(), "Canvas");
    canvas.GetComponent<engine::CanvasScaler>()->SetMatchWidthOrHeight(1.0f);
    engine::RectTransform& picture = engine::CreateRect(canvas.Owner(), "Picture");
    if (stretchHorizontal) {
      picture.SetAnchors({0.0f, 0.5f}, {1.0f, 0.5f});
      picture.SetSizeDelta({-100.0f, 800.0f});
    } else {
      picture.SetAnchors({0.5f, 0.0f}, {0.5f, 1.0f});
      picture.SetSizeDelta({300.0f, -100.0f});
    }
    picture.SetOffsetMin({picture.OffsetMin().x, picture.OffsetMin().y + 30.0f});
    picture.SetAnchoredPosition({25.0f, -40.0f});
    picture.GetTransform().SetLocalRotation(engine::Quaternion::Euler({0.0f, 0.0f, 30.0f}));
    picture.Owner().AddComponent<game::CustomImageSizer>().stretchHorizontal = stretchHorizontal;
    Step();
    return picture;
  }

  // A picture keeping `keep` in a parent `parent` canvas units large.
  engine::RectTransform& KeptPicture(Vector2 parent, engine::Rect keep) {
    RestartWorld();
    OpenEmptyScene();
    engine::Canvas& canvas = engine::CreateCanvas(world(), "Canvas");
    engine::RectTransform& frame = engine::CreateRect(canvas.Owner(), "Frame");
    frame.SetSizeDelta(parent);
    engine::RectTransform& picture = engine::CreateRect(frame.Owner(), "Picture");
    picture.Owner().AddComponent<game::CustomImageSizer>().keep = keep;
    Step();
    return picture;
  }
};

// Where a picture lies in its parent, in the parent's units from its bottom left.
engine::Rect InParent(const engine::RectTransform& picture) {
  const engine::Rect parent = picture.ParentRect()->ScreenRect();
  const engine::Rect shown = picture.ScreenRect();
  const float unit = parent.width / picture.ParentRect()->GetRect().width;
  return {(shown.x - parent.x) / unit, (shown.y - parent.y) / unit, shown.width / unit,
          shown.height / unit};
}

// The kept part of the picture, in the parent's units.
engine::Rect KeptPart(const engine::RectTransform& picture, engine::Rect keep) {
  const engine::Rect shown = InParent(picture);
  const float scale = shown.width / game::CustomImageSizer::kPictureSize.x;
  return {shown.x + keep.x * scale, shown.y + keep.y * scale, keep.width * scale,
          keep.height * scale};
}

void ExpectInside(const engine::Rect& inner, Vector2 outer, const char* what) {
  constexpr float kSlack = 0.05f;
  EXPECT_GE(inner.x, -kSlack) << what;
  EXPECT_GE(inner.y, -kSlack) << what;
  EXPECT_LE(inner.x + inner.width, outer.x + kSlack) << what;
  EXPECT_LE(inner.y + inner.height, outer.y + kSlack) << what;
}

void ExpectCovers(float from, float length, float room, const char* what) {
  EXPECT_LE(from, 0.05f) << what;
  EXPECT_GE(from + length, room - 0.05f) << what;
}

TEST_F(CustomImageSizerTest, PicturesFitEachScreenShape) {
  struct Case {
    const char* screen;
    int width;
    int height;
    bool stretchHorizontal;
    Vector2 sizeDelta;
  };
  const std::vector<Case> cases = {
      // Filling the height: as wide as 16:9 of it, whatever the screen.
      {"4:3", 1440, 1080, false, {1920.0f, 0.0f}},
      {"16:9", 1920, 1080, false, {1920.0f, 0.0f}},
      {"21:9", 2520, 1080, false, {1920.0f, 0.0f}},
      // Stretched: a wide screen's width and 9/16 of it as height...
      {"2:1", 2160, 1080, true, {0.0f, 2160.0f * 0.5625f}},
      {"21:9", 2520, 1080, true, {0.0f, 2520.0f * 0.5625f}},
      // ...between the thresholds a height of 1200...
      {"16:9", 1920, 1080, true, {-100.0f, 1200.0f}},
      // ...and on narrow screens, and at exactly 1.9, a quarter of 16:9 of its
      // height (800, less the 30 its lower edge was raised by).
      {"4:3", 1440, 1080, true, {770.0f * 16.0f / 9.0f * 0.25f, 770.0f}},
      {"1.9", 2052, 1080, true, {770.0f * 16.0f / 9.0f * 0.25f, 770.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.screen) + (c.stretchHorizontal ? " stretched" : " fitted"));
    engine::RectTransform& picture = SizedPicture(c.width, c.height, c.stretchHorizontal);
    EXPECT_NEAR(picture.SizeDelta().x, c.sizeDelta.x, 0.05f);
    EXPECT_NEAR(picture.SizeDelta().y, c.sizeDelta.y, 0.05f);
    if (c.stretchHorizontal && c.width * 10 > c.height * 19) {
      EXPECT_FLOAT_EQ(picture.GetRect().width, static_cast<float>(c.width)) << "the whole width";
    }
    if (!c.stretchHorizontal) {
      EXPECT_FLOAT_EQ(picture.GetRect().height, 1080.0f) << "the whole height";
    }
  }
}

TEST_F(CustomImageSizerTest, ItCentresThePictureAndClearsItsTurnToNone) {
  engine::RectTransform& picture = SizedPicture(1920, 1080, false);
  EXPECT_EQ(picture.AnchoredPosition().x, 0.0f);
  EXPECT_EQ(picture.AnchoredPosition().y, 0.0f);
  const engine::Quaternion turn = picture.GetTransform().LocalRotation();
  EXPECT_EQ(turn.x, 0.0f);
  EXPECT_EQ(turn.y, 0.0f);
  EXPECT_EQ(turn.z, 0.0f);
  EXPECT_EQ(turn.w, 1.0f) << "the identity, not a quaternion of four zeros";
  EXPECT_FLOAT_EQ(picture.LocalRotation(), 0.0f);
}

// Every shape, with the loading pictures' middle kept: the kept part whole, and the
// parent covered wherever that leaves the picture large enough. An upright parent
// is covered across; above and below, the screens show the picture's edge colours.
TEST_F(CustomImageSizerTest, AKeptPartStaysWholeAndThePictureCoversWhatItCan) {
  const engine::Rect keep{490.0f, 110.0f, 940.0f, 540.0f};
  struct Case {
    const char* shape;
    Vector2 parent;
    bool coversHeight;
  };
  const std::vector<Case> cases = {
      {"4:3", {1920.0f, 1440.0f}, true},   {"16:9", {1920.0f, 1080.0f}, true},
      {"16:10", {1920.0f, 1200.0f}, true}, {"20:9", {2400.0f, 1080.0f}, true},
      {"21:9", {2560.0f, 1080.0f}, true},  {"3:4", {1080.0f, 1440.0f}, false},
      {"9:20", {1080.0f, 2400.0f}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shape);
    const engine::RectTransform& picture = KeptPicture(c.parent, keep);
    const engine::Rect shown = InParent(picture);
    ExpectInside(KeptPart(picture, keep), c.parent, "the kept part is whole");
    ExpectCovers(shown.x, shown.width, c.parent.x, "covered across");
    if (c.coversHeight) {
      ExpectCovers(shown.y, shown.height, c.parent.y, "covered from top to bottom");
    } else {
      EXPECT_GE(shown.y, 0.0f) << "the whole height shows";
      EXPECT_LE(shown.y + shown.height, c.parent.y) << "the whole height shows";
      // The kept part in the middle, or as near it as keeping the picture on screen allows.
      const engine::Rect kept = KeptPart(picture, keep);
      const bool centred = std::abs(kept.y * 2.0f + kept.height - c.parent.y) < 0.1f;
      const bool atAnEdge =
          std::abs(shown.y) < 0.1f || std::abs(shown.y + shown.height - c.parent.y) < 0.1f;
      EXPECT_TRUE(centred || atAnEdge) << kept.y << " in " << c.parent.y;
    }
    EXPECT_NEAR(shown.width / shown.height, game::CustomImageSizer::kPictureAspect, 0.001f);
  }
}

// A kept part right of the picture's middle: a narrow parent crops about it rather
// than about the middle, and a change of the parent's size (a turn) fits it again.
TEST_F(CustomImageSizerTest, TheCropCentresOnTheKeptPartAndFollowsATurn) {
  const engine::Rect keep{1000.0f, 300.0f, 800.0f, 500.0f};
  engine::RectTransform& picture = KeptPicture({1080.0f, 1440.0f}, keep);
  const engine::Rect upright = KeptPart(picture, keep);
  ExpectInside(upright, {1080.0f, 1440.0f}, "upright");
  EXPECT_NEAR(upright.x * 2.0f + upright.width, 1080.0f, 0.1f) << "the kept part in the middle";

  picture.ParentRect()->SetSizeDelta({2400.0f, 1080.0f});
  Step();
  const engine::Rect wide = InParent(picture);
  ExpectInside(KeptPart(picture, keep), {2400.0f, 1080.0f}, "turned");
  ExpectCovers(wide.x, wide.width, 2400.0f, "turned: covered across");
  ExpectCovers(wide.y, wide.height, 1080.0f, "turned: covered from top to bottom");
}

}  // namespace
