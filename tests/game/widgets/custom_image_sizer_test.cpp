// The picture sizer on screens of several shapes, in one table, and the placement
// it clears.

#include "game/widgets/custom_image_sizer.h"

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
};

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

}  // namespace
