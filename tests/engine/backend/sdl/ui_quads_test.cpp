// What the canvases draw, before any GL call: quads, their order, their colours
// and the batches (draw calls) they fall into. Needs no window.

#include "engine/backend/gl/ui_quads.h"

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/screen.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text/font.h"
#include "engine/ui/text_widget.h"

#include "tests/engine/ui/ui_test_support.h"
#include "tests/support/log_capture.h"

namespace {

using engine::Sprite;
using engine::UiBatch;
using engine::UiTextureRegion;
using engine::Vector2;

// Stands in for the GL texture cache: like it, plain colour and small pictures
// share the atlas page (texture 1); pictures named "Big..." have their own.
class FakeTextures final : public engine::UiTextureSource {
 public:
  // Records the key of each request before choosing a region, so one Build leaves the whole
  // drawing order in resolved. A region gives the texture, then left, bottom, right and top, which
  // is why the third number is larger than the last: t runs downwards from the picture's top.
  UiTextureRegion Resolve(const Sprite& sprite) override {
    resolved.push_back(sprite.textureKey);
    if (sprite.textureKey.rfind("Big", 0) != 0) return {1, 0.0f, 0.5f, 0.5f, 0.0f};
    // A new key is entered as 0 and then numbered by the map's size plus one: the first big
    // picture gets 2, the second 3. Texture 1 thus stays the atlas's, and asking again for a key
    // gives the same number.
    auto [it, added] = own_.emplace(sprite.textureKey, 0u);
    if (added) it->second = static_cast<unsigned>(own_.size()) + 1;
    return {it->second, 0.0f, 1.0f, 1.0f, 0.0f};
  }

  // Coverage pages count from 1000 up, far from the picture textures, so the tests can tell a
  // glyph batch by its texture number alone.
  unsigned CoverageTexture(const engine::AtlasPage& page) override { return 1000 + page.Id(); }

  // Keys in the order they were asked for: the drawing order.
  std::vector<std::string> resolved;

 private:
  std::map<std::string, unsigned> own_;
};

// The size and border matter just to the tests of slicing and of the aspect; the others take the
// defaults.
Sprite Picture(const std::string& key, Vector2 size = {32, 32}, engine::Borders border = {}) {
  Sprite sprite;
  sprite.textureKey = key;
  sprite.pixelSize = size;
  sprite.border = border;
  return sprite;
}

class UiQuadsTest : public ui_tests::UiFixture {
 protected:
  // Fills the list afresh for a 1920 x 1080 screen, so half a screen is 960 by 540 pixels, the
  // factors the tests use to turn device coordinates back into pixels. The returned reference is
  // to quads_, which the next Build overwrites. No text setting is passed, so texts are left out.
  const engine::UiQuadList& Build() {
    quads_.Begin(1920, 1080);
    quads_.AddCanvases(world(), textures_);
    return quads_;
  }
  engine::GameObject& Canvas(const std::string& name, int order = 0) {
    return engine::CreateCanvas(world(), name, order).Owner();
  }

  FakeTextures textures_;
  engine::UiQuadList quads_;
};

// Comparing these sizes with an expected list checks the number of batches, their order and their
// lengths at once.
std::vector<std::size_t> QuadsPerBatch(const std::vector<UiBatch>& batches) {
  std::vector<std::size_t> sizes;
  for (const UiBatch& batch : batches) sizes.push_back(batch.quads);
  return sizes;
}

TEST_F(UiQuadsTest, ImagesSharingTheAtlasAreOneDrawHoweverManyAndATextureChangeBreaksIt) {
  struct Case {
    const char* name;
    std::vector<std::string> keys;  // "" is a plain colour quad
    std::vector<std::size_t> quadsPerBatch;
  };
  const std::vector<Case> cases = {
      {"forty pictures of one atlas", std::vector<std::string>(40, "Icons/star"), {40}},
      {"colour panels and pictures mixed", {"", "Icons/star", "", "Icons/moon", ""}, {5}},
      {"a big picture between them", {"", "Icons/star", "BigBackdrop", "", ""}, {2, 1, 2}},
      {"two big pictures in a row, the same one", {"BigA", "BigA", "BigB"}, {2, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh world for each case, or the images of the case before would be counted too.
    RestartWorld();
    OpenEmptyScene();
    engine::GameObject& root = Canvas("Screen");
    for (std::size_t i = 0; i < c.keys.size(); ++i) {
      // The images of a case are of one size and in one place, so each covers those before it. In
      // the third case the last two atlas quads therefore cannot go back under the backdrop to the
      // first batch, and the result is 2, 1, 2 rather than 4, 1.
      ImageAt(root, "Image" + std::to_string(i), {50, 50}).SetSprite(Picture(c.keys[i]));
    }
    const engine::UiQuadList& quads = Build();
    EXPECT_EQ(quads.QuadCount(), c.keys.size());
    EXPECT_EQ(QuadsPerBatch(quads.Batches()), c.quadsPerBatch);
  }
}

TEST_F(UiQuadsTest, AQuadJoinsAnEarlierBatchOfItsTextureOnlyOverNothingDrawnSince) {
  struct Placed {
    std::string key;  // "" samples the atlas page (texture 1)
    // An image at 0 reaches from -25 to 25, so one at 50 shares its edge and one at 200 is well
    // clear of it.
    float x;          // 50 x 50 images, centred at x
  };
  struct Case {
    const char* name;
    std::vector<Placed> images;
    std::vector<std::size_t> quadsPerBatch;
  };
  // A quad may move back to an earlier batch if it touches nothing in the batches it passes. In
  // the fourth case the last image clears BigB at 400 but lies on BigA at 200, so it opens a
  // fourth batch. In the fifth, the image at 600 clears both BigB at 400 and the atlas quad at 200
  // and joins the first BigA.
  const std::vector<Case> cases = {
      {"beside what was drawn since", {{"", 0}, {"BigA", 0}, {"", 200}}, {2, 1}},
      {"over what was drawn since", {{"", 0}, {"BigA", 0}, {"", 0}}, {1, 1, 1}},
      {"touching its edge", {{"", 0}, {"BigA", 50}, {"", 100}}, {1, 1, 1}},
      {"over a batch between, though clear of the newest",
       {{"", 0}, {"BigA", 200}, {"BigB", 400}, {"", 200}},
       {1, 1, 1, 1}},
      {"back past batches it is clear of",
       {{"BigA", 0}, {"", 200}, {"BigB", 400}, {"BigA", 600}},
       {2, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RestartWorld();
    OpenEmptyScene();
    engine::GameObject& root = Canvas("Screen");
    for (std::size_t i = 0; i < c.images.size(); ++i) {
      ImageAt(root, "Image" + std::to_string(i), {50, 50}, {c.images[i].x, 0})
          .SetSprite(Picture(c.images[i].key));
    }
    const engine::UiQuadList& quads = Build();
    EXPECT_EQ(QuadsPerBatch(quads.Batches()), c.quadsPerBatch);
  }
  // A joined quad follows its batch's earlier ones, in drawing order.
  const auto& v = quads_.Vertices();
  // quads_ still holds the table's last case, so that case has to stay last. Four vertices make a
  // quad: v[0] begins the first quad and v[4] the second.
  ASSERT_EQ(quads_.QuadCount(), 4u);
  EXPECT_LT(v[0].x, v[4].x) << "the picture at 0, then the one at 600";
}

TEST_F(UiQuadsTest, CanvasesDrawBySortOrderThenParentsBeforeChildren) {
  // Made first but sorted on top.
  engine::GameObject& front = Canvas("Front", 5);
  // Each picture here has a texture of its own, so no two quads can share a batch and the order
  // shows undisturbed.
  ImageAt(front, "FrontPanel", {10, 10}).SetSprite(Picture("BigFront"));
  engine::GameObject& back = Canvas("Back", 0);
  engine::Image& panel = ImageAt(back, "Panel", {10, 10});
  panel.SetSprite(Picture("BigPanel"));
  ImageAt(panel.Owner(), "Child", {10, 10}).SetSprite(Picture("BigChild"));
  ImageAt(back, "Sibling", {10, 10}).SetSprite(Picture("BigSibling"));

  const engine::UiQuadList& quads = Build();
  EXPECT_EQ(quads.Batches().size(), 4u);
  // The log of keys is not cleared between builds, so this comparison holds for a test that builds
  // once.
  EXPECT_EQ(textures_.resolved,
            (std::vector<std::string>{"BigPanel", "BigChild", "BigSibling", "BigFront"}));
}

TEST_F(UiQuadsTest, CornersLandInDeviceCoordinatesAndGroupsFadeThePremultipliedColour) {
  engine::GameObject& root = Canvas("Screen");
  auto& group = root.AddComponent<engine::CanvasGroup>();
  group.SetAlpha(0.5f);
  // Half the screen each way, with its centre a quarter of the screen right and up: it reaches
  // from 0 to 960 and from 0 to 540 pixels off the centre, which is 0 to 1 in device coordinates.
  engine::Image& image = ImageAt(root, "Panel", {960, 540}, {480, 270});
  image.SetColor({1.0f, 0.5f, 0.0f, 1.0f});
  ImageAt(root, "Gone", {10, 10}).SetColor({1, 1, 1, 0});

  const engine::UiQuadList& quads = Build();
  ASSERT_EQ(quads.QuadCount(), 1u) << "a fully clear image draws nothing";
  // The corners of a quad start at the bottom left, then come top left and top right.
  const auto& v = quads.Vertices();
  // The upper-right quarter of the screen: bottom-left corner at the centre.
  EXPECT_FLOAT_EQ(v[0].x, 0.0f);
  EXPECT_FLOAT_EQ(v[0].y, 0.0f);
  EXPECT_FLOAT_EQ(v[2].x, 1.0f);
  EXPECT_FLOAT_EQ(v[2].y, 1.0f);
  // The group halves the alpha to 0.5, and the colour is multiplied by it: red 1 x 0.5 gives
  // 127.5, rounded to 128, and green 0.5 x 0.5 gives 63.75, rounded to 64.
  EXPECT_EQ(v[0].rgba, (std::array<std::uint8_t, 4>{128, 64, 0, 128}));
  // The fake's atlas region: the picture's top (t = 0) is at the top corner.
  EXPECT_FLOAT_EQ(v[1].v, 0.0f);
  EXPECT_FLOAT_EQ(v[0].v, 0.5f);
}

TEST_F(UiQuadsTest, NineSlicesKeepTheirCornersAndShrinkThemOnlyWhenTheRectIsTooSmall) {
  engine::GameObject& root = Canvas("Screen");
  engine::Image& wide = ImageAt(root, "Wide", {100, 60});
  // Borders of 10 on a picture of 30 cut it into even thirds.
  wide.SetSprite(Picture("BigPanel", {30, 30}, {10, 10, 10, 10}));
  wide.SetType(engine::Image::Type::Sliced);
  engine::Image& tiny = ImageAt(root, "Tiny", {10, 10});
  tiny.SetSprite(Picture("BigPanel", {30, 30}, {10, 10, 10, 10}));
  tiny.SetType(engine::Image::Type::Sliced);

  const engine::UiQuadList& quads = Build();
  // Tiny's middle row and column have no room left and are not drawn.
  ASSERT_EQ(quads.QuadCount(), 9u + 4u);
  const auto& v = quads.Vertices();
  // Undoes the device coordinates into pixels from the screen's centre, where both images are
  // centred.
  const auto pixelX = [](float ndc) { return (ndc + 1.0f) * 960.0f - 960.0f; };
  // Wide: cuts at -50, -40, 40, 50 across; the corner shows a third of the picture.
  EXPECT_NEAR(pixelX(v[0].x), -50.0f, 1e-3);
  EXPECT_NEAR(pixelX(v[2].x), -40.0f, 1e-3);
  // The second quad's top right corner: the slices run from left to right, so this one is the
  // middle of its row and ends where the right border begins.
  EXPECT_NEAR(pixelX(v[4 + 2].x), 40.0f, 1e-3);
  EXPECT_NEAR(v[2].u, 1.0f / 3.0f, 1e-5);
  // Tiny: two 10-pixel borders in 10 pixels shrink to 5 each.
  EXPECT_NEAR(pixelX(v[36].x), -5.0f, 1e-3);
  EXPECT_NEAR(pixelX(v[38].x), 0.0f, 1e-3);
}

TEST_F(UiQuadsTest, PreservingTheAspectFitsThePictureInsideItsRect) {
  engine::GameObject& root = Canvas("Screen");
  engine::Image& image = ImageAt(root, "Logo", {100, 100});
  image.SetSprite(Picture("BigLogo", {200, 100}));
  image.SetPreserveAspect(true);
  const engine::UiQuadList& quads = Build();
  ASSERT_EQ(quads.QuadCount(), 1u);
  const auto& v = quads.Vertices();
  // A picture of 200 x 100 must shrink by half to fit a width of 100, which leaves it 50 high. The
  // two differences are the quad's left edge and its top edge.
  EXPECT_NEAR((v[1].y - v[0].y) * 540.0f, 50.0f, 1e-3);
  EXPECT_NEAR((v[2].x - v[1].x) * 960.0f, 100.0f, 1e-3);
}

// The path is put together at compile time from the source folder. Tests that need glyphs check or
// rely on the font being there.
std::shared_ptr<const engine::Font> Andika() {
  return engine::Font::FromFile(BRACKENFOLD_SOURCE_DIR "/assets/fonts/Andika-Regular.ttf");
}

TEST_F(UiQuadsTest, TextIsGlyphQuadsOfItsCoveragePageInsideItsRectBetweenItsNeighbours) {
  engine::TextLayouter layouter;
  engine::UiTextLayouts layouts(layouter);
  // The setting points at the layouts, which are built on the layouter, so the three are declared
  // in this order and outlive the drawing below.
  const engine::UiTextSetting text{&layouts, Andika()};
  ASSERT_NE(text.font, nullptr);
  engine::GameObject& root = Canvas("Menu");
  root.AddComponent<engine::CanvasGroup>().SetAlpha(0.5f);
  engine::Image& button = ImageAt(root, "Play", {400, 140});
  engine::GameObject& label = Rect(button.Owner(), "Label", {400, 140}).Owner();
  auto& caption = label.AddComponent<engine::TextWidget>("Play");
  caption.SetColor({1, 1, 0, 1});
  // Over the glyphs, so it stays drawn after them.
  ImageAt(root, "Badge", {40, 40}, {0, 0});

  // Build passes no text setting, so the list is filled by hand here.
  quads_.Begin(1920, 1080);
  quads_.AddCanvases(world(), textures_, text);
  const auto& batches = quads_.Batches();
  ASSERT_EQ(batches.size(), 3u);
  EXPECT_EQ(batches[0].texture, 1u);
  EXPECT_GE(batches[1].texture, 1000u) << "the glyphs' coverage page";
  EXPECT_EQ(batches[1].quads, 4u) << "P, l, a, y";
  EXPECT_EQ(batches[2].texture, 1u);
  // Every glyph corner lies within the label's 400 x 140 rectangle at the centre.
  for (std::size_t i = batches[1].firstQuad * 4; i < (batches[1].firstQuad + 4) * 4; ++i) {
    const engine::UiVertex& v = quads_.Vertices()[i];
    EXPECT_LE(std::abs(v.x * 960.0f), 200.0f);
    EXPECT_LE(std::abs(v.y * 540.0f), 70.0f);
    // Yellow under a group of half alpha, premultiplied as an image's colour is: 255 x 0.5 rounds
    // to 128.
    EXPECT_EQ(v.rgba, (std::array<std::uint8_t, 4>{128, 128, 0, 128}));
  }
  // Without a font the text is left out and its neighbours join.
  quads_.Begin(1920, 1080);
  // With no glyph batch between them, the button and the badge lying on it are both atlas quads
  // and make one batch.
  quads_.AddCanvases(world(), textures_);
  EXPECT_EQ(quads_.Batches().size(), 1u);
}

// A drawer's frame of the world's canvases with texts.
class UiTextQuadsTest : public UiQuadsTest {
 protected:
  // Takes the size from Screen rather than a fixed one, so a test can change the window between
  // two frames. The layouts live on from frame to frame, which lets the tests count what was made
  // anew.
  void DrawFrame() {
    layouts_.BeginFrame();
    quads_.Begin(engine::Screen::Width(), engine::Screen::Height());
    quads_.AddCanvases(world(), textures_, text_);
  }
  // The glyphs' vertices in screen pixels, x and y up.
  [[nodiscard]] std::vector<Vector2> GlyphPixels() const {
    std::vector<Vector2> pixels;
    for (const UiBatch& batch : quads_.Batches()) {
      // Picture batches are passed over by the numbering of FakeTextures.
      if (batch.texture < 1000) continue;
      for (std::size_t i = batch.firstQuad * 4; i < (batch.firstQuad + batch.quads) * 4; ++i) {
        const engine::UiVertex& v = quads_.Vertices()[i];
        // Device coordinates from -1 to 1 become 0 to the screen's size: on a screen 1280 wide, x
        // = 0 gives 640.
        pixels.push_back({(v.x + 1.0f) * 0.5f * static_cast<float>(engine::Screen::Width()),
                          (v.y + 1.0f) * 0.5f * static_cast<float>(engine::Screen::Height())});
      }
    }
    return pixels;
  }

  // Members are initialised in the order they are declared and each of these uses the one above
  // it, so the order must stay.
  engine::TextLayouter layouter_;
  engine::UiTextLayouts layouts_{layouter_};
  engine::UiTextSetting text_{&layouts_, Andika()};
};

TEST_F(UiTextQuadsTest, ATextTooLargeForItsBoxEvenAtItsLeastSizeIsWarnedOfOnceByItsPath) {
  testing_support::LogCapture log;
  // A box 60 wide is too narrow for either word at 40 px. The second frame has a new text that
  // does not fit either, yet the count of warnings stays at one.
  engine::GameObject& label = Rect(Canvas("Menu"), "Quit", {60, 140}).Owner();
  auto& caption = label.AddComponent<engine::TextWidget>("Beenden");
  EXPECT_EQ(caption.LeastFontSize(), engine::TextWidget::kLeastFontSize);
  DrawFrame();
  caption.SetText("Stoppen");
  DrawFrame();
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
  EXPECT_TRUE(log.Contains("\"Menu/Quit\" does not fit its box at 40 px"));
  // A text designed smaller than the least size keeps its own as its least.
  caption.SetFontSize(30.0f);
  EXPECT_EQ(caption.LeastFontSize(), 30.0f);
  EXPECT_EQ(caption.Style(Andika()).leastFontSize, 30.0f);
}

TEST_F(UiTextQuadsTest, TextIsLaidOutAgainOnlyWhenWhatPlacesItsGlyphsChanges) {
  struct Case {
    const char* name;
    std::function<void(engine::TextWidget&)> change;
    // Whether the frame after the change makes exactly one new layout, or none.
    bool laidOutAgain;
  };
  const std::vector<Case> cases = {
      {"an unchanged frame", [](engine::TextWidget&) {}, false},
      {"the colour (a tint, an animation)",
       [](engine::TextWidget& t) {
         t.SetColor({1, 0, 0, 1});
       },
       false},
      {"a gradient", [](engine::TextWidget& t) { t.SetGradient({}); }, false},
      {"the rectangle moved",
       [](engine::TextWidget& t) {
         t.GetComponent<engine::RectTransform>()->SetAnchoredPosition({50, 20});
       },
       false},
      {"the same text set again", [](engine::TextWidget& t) { t.SetText("Play now"); }, false},
      {"the text", [](engine::TextWidget& t) { t.SetText("Jouer"); }, true},
      {"the font size", [](engine::TextWidget& t) { t.SetFontSize(60); }, true},
      {"the alignment",
       [](engine::TextWidget& t) {
         t.SetAlignment(engine::HorizontalAlignment::Left, engine::VerticalAlignment::Top);
       },
       true},
      {"the rectangle's size",
       [](engine::TextWidget& t) {
         t.GetComponent<engine::RectTransform>()->SetSizeDelta({300, 140});
       },
       true},
      {"the scale (a larger window)",
       [](engine::TextWidget&) { engine::Screen::SetSize(2560, 1440); }, true},
      {"an outline",
       [](engine::TextWidget& t) {
         t.SetOutlineColor({0, 0, 0, 1});
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The size is static and outlasts a case; the one with the larger window would otherwise leak
    // into the next.
    engine::Screen::SetSize(1920, 1080);
    RestartWorld();
    OpenEmptyScene();
    engine::GameObject& label = Rect(Canvas("Menu"), "Label", {400, 140}).Owner();
    auto& caption = label.AddComponent<engine::TextWidget>("Play now");
    DrawFrame();
    // layouts_ serves the whole table and its count runs on, so each case measures the difference
    // from here.
    const std::size_t made = layouts_.LayoutsMade();
    // A copy, since the second DrawFrame fills the same list again.
    const std::vector<engine::UiVertex> before = quads_.Vertices();
    c.change(caption);
    DrawFrame();
    EXPECT_EQ(layouts_.LayoutsMade() - made, c.laidOutAgain ? 1u : 0u);
    EXPECT_EQ(layouts_.Kept(), 1u) << "the first world's label is forgotten";
    // The further checks are found by the case's name, so a name changed in the table must be
    // changed here too.
    if (std::string_view(c.name) == "the colour (a tint, an animation)") {
      EXPECT_EQ(quads_.Vertices().back().rgba, (std::array<std::uint8_t, 4>{255, 0, 0, 255}));
    }
    if (std::string_view(c.name) == "the rectangle moved") {
      // The rectangle moved 50 to the right, and on this 1920 wide screen the glyphs follow by 50
      // pixels although no layout was made.
      EXPECT_NEAR((quads_.Vertices()[0].x - before[0].x) * 960.0f, 50.0f, 1e-3);
    }
  }
  engine::Screen::SetSize(1920, 1080);
}

TEST_F(UiTextQuadsTest, GlyphsLandOnWholeScreenPixelsAtAnyWindowSize) {
  // None of these widths is a whole multiple of 1920, so positions scaled from the canvas would
  // fall between pixels unless they are rounded.
  for (const Vector2 screen : {Vector2{1280, 720}, Vector2{2560, 1440}, Vector2{1366, 768}}) {
    SCOPED_TRACE(std::to_string(screen.x) + "x" + std::to_string(screen.y));
    engine::Screen::SetSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
    RestartWorld();
    OpenEmptyScene();
    // An odd width, centred, and a position off the canvas's grid.
    engine::GameObject& label = Rect(Canvas("Menu"), "Label", {401, 141}, {0.3f, 17.7f}).Owner();
    label.AddComponent<engine::TextWidget>("Français");
    DrawFrame();
    const std::vector<Vector2> pixels = GlyphPixels();
    // Without glyphs the loop below would pass with nothing checked.
    ASSERT_FALSE(pixels.empty());
    for (const Vector2 p : pixels) {
      // The tolerance leaves room for float rounding on the way through device coordinates and
      // back.
      EXPECT_NEAR(p.x, std::round(p.x), 2e-3f);
      EXPECT_NEAR(p.y, std::round(p.y), 2e-3f);
    }
  }
  engine::Screen::SetSize(1920, 1080);
}

}  // namespace
