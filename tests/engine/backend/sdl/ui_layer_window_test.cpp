// The canvases drawn over the scene in a real window: batches from the atlas
// page, premultiplied blending, faded groups, small streamed pictures on the
// page and large ones that leave the GPU with their load. Skips without a display.

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/asset_system.h"
#include "engine/assets/png_file.h"
#include "engine/backend/frame_loop.h"
#include "engine/backend/gl/gl_renderer.h"
#include "engine/backend/gl/ui_layer.h"
#include "engine/backend/gl/ui_texture_cache.h"
#include "engine/backend/sdl/sdl_backend.h"
#include "engine/backend/sdl/sdl_cursor.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_cursor.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_widget.h"
#include "engine/ui/widget_factory.h"

#include "tests/support/display.h"
#include "tests/support/temp_assets.h"

namespace {

namespace fs = std::filesystem;
using engine::Color;
using engine::Vector2;

// Alpha is left out because At compares only what ends up visible. The defaulted equality lets
// EXPECT_EQ check a whole colour at once.
struct Pixel {
  int r, g, b;
  bool operator==(const Pixel&) const = default;
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// Pixel. Without it a failed comparison would print raw bytes instead of channel values.
void PrintTo(const Pixel& p, std::ostream* out) {
  *out << "(" << p.r << ", " << p.g << ", " << p.b << ")";
}

// Rows are packed without padding, four bytes to a pixel, so the result holds width * height * 4
// bytes.
engine::RgbaImage Filled(int width, int height, std::array<std::uint8_t, 4> rgba) {
  engine::RgbaImage image{width, height, {}};
  for (int i = 0; i < width * height; ++i)
    image.pixels.insert(image.pixels.end(), rgba.begin(), rgba.end());
  return image;
}

class UiLayerWindowTest : public testing::Test {
 protected:
  static constexpr Color kBackground{0.0f, 0.0f, 1.0f, 1.0f};

  // GoogleTest skips the test body after a fatal failure or a skip here but still runs TearDown,
  // which therefore has to cope with null pointers.
  void SetUp() override {
    SKIP_WITHOUT_DISPLAY();
    backend_ = engine::SdlBackend::Open({.vsync = false, .audio = false, .keepFrames = true});
    ASSERT_NE(backend_, nullptr);
    WritePicture("Pictures/red.png", Filled(16, 16, {255, 0, 0, 255}));
    WritePicture("Pictures/green.png", Filled(16, 16, {0, 255, 0, 255}));
    // Too large for the atlas page, so it gets a texture of its own.
    WritePicture("Pictures/backdrop.png",
                 Filled(engine::UiTextureCache::kMaxPackedSide + 1, 300, {255, 255, 0, 255}));
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before a test reads it. Writing it registers nothing: a test that wants the entry must
    // call ReadFile on the world's catalog itself.
    std::ofstream(assets_.Root() / "catalog.json") << R"({"version": 1, "assets": {
      "Pictures/Backdrop": { "kind": "picture", "path": "Pictures/backdrop.png" }}})";
    world_ = std::make_unique<engine::World>();
    world_->Assets().SetWaitForReads(true);
    world_->RegisterScene("Window", [](engine::World&) {});
    world_->LoadScene("Window");
    world_->CompletePendingLoads();
    // The camera clears to opaque blue, so a pixel that no canvas covers reads (0, 0, 255). The
    // blending checks use that as their known backdrop.
    engine::GameObject& eye = world_->CreateObject("Camera");
    eye.SetTag(std::string(engine::Camera::kMainCameraTag));
    eye.AddComponent<engine::Camera>().SetBackgroundColor(kBackground);
    // A plain pointer to an object the world owns; it dangles once TearDown resets the world.
    canvas_ = &engine::CreateCanvas(*world_, "Screen").Owner();
  }
  void TearDown() override {
    // The world goes while the backend that drew it still exists. Reset on a null pointer does
    // nothing, so this also works after a SetUp that stopped early.
    world_.reset();
    backend_.reset();
    // The screen size is static and outlives the fixture, so the default is put back for whichever
    // test runs next.
    engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
  }

  // The parent directory is created first because the keys carry a "Pictures/" prefix. A failed
  // ASSERT here returns from this helper only; the calling test records the failure and carries
  // on.
  void WritePicture(const std::string& path, const engine::RgbaImage& image) {
    std::string error;
    fs::create_directories((assets_.Root() / path).parent_path());
    ASSERT_TRUE(engine::PngFile::Write(assets_.Root() / path, image, false, error)) << error;
  }
  // An image of that size whose centre is `at` canvas units from the screen's centre.
  engine::Image& ImageAt(const std::string& key, Vector2 size, Vector2 at,
                         engine::GameObject* parent = nullptr) {
    // Without a parent the rectangle hangs directly under the canvas. Images made later under the
    // same parent come later in drawing order, which the batching tests depend on.
    engine::RectTransform& rect = engine::CreateRect(parent ? *parent : *canvas_, key);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(at);
    auto& image = rect.Owner().AddComponent<engine::Image>();
    engine::Sprite sprite;
    // The key is set whether or not a picture exists for it. An empty key makes a plain panel, and
    // a key with nothing behind it draws white.
    sprite.textureKey = key;
    sprite.pixelSize = {16, 16};
    image.SetSprite(sprite);
    return image;
  }
  // Each call runs a new FrameLoop on the same world and backend, so state carries over from one
  // Draw to the next. Only the last frame is read back, and At looks at that copy, so a change to
  // the world shows in At only after another Draw.
  void Draw(int frames = 2) {
    engine::FrameLoop loop(*world_, *backend_);
    for (int i = 0; i < frames; ++i) loop.RunFrame();
    frame_ = backend_->Renderer().ReadLastFrame();
  }
  // The pixel at canvas units from the centre (1920x1080 canvas on a 1280x720 window).
  Pixel At(Vector2 at) const {
    // On a 1280-pixel-wide drawable the scale is 2/3. The point {-540, -240} becomes x = 640 - 360
    // = 280 and y = 360 - 160 = 200.
    const float scale = static_cast<float>(backend_->DrawableWidth()) / 1920.0f;
    const int x = static_cast<int>(static_cast<float>(frame_->width) / 2 + at.x * scale);
    const int y = static_cast<int>(static_cast<float>(frame_->height) / 2 + at.y * scale);
    // There is no bounds check, so the point must lie on the screen and Draw must have filled
    // frame_ first. Widening y before the multiplication keeps the index arithmetic in size_t.
    const std::uint8_t* p = &frame_->pixels[(static_cast<std::size_t>(y) * frame_->width + x) * 4];
    return {p[0], p[1], p[2]};
  }
  // Counts the draw calls of the latest frame only, so a test can compare it with a fixed number
  // after each Draw.
  [[nodiscard]] std::size_t InterfaceDraws() const {
    return backend_->Renderer().LastStats().interfaceDrawCalls;
  }
  // The atlas page counts as one, so a scene with nothing but packed pictures and panels gives 1.
  [[nodiscard]] std::size_t Textures() const {
    return backend_->Interface().Textures().TextureCount();
  }
  // Catalog entries "Pictures/<name>" for files "Pictures/<name>.png", read into the world.
  void Catalog(const std::vector<std::string>& names) {
    // Entries are joined by hand and the names are not escaped, so they must be free of quotes and
    // backslashes. The file SetUp wrote is replaced, which means the Backdrop entry is gone after
    // this call.
    std::string entries;
    for (const std::string& name : names) {
      if (!entries.empty()) entries += ",";
      entries += "\"Pictures/" + name + "\": {\"kind\": \"picture\", \"path\": \"Pictures/" + name +
                 ".png\"}";
    }
    std::ofstream(assets_.Root() / "catalog.json")
        << R"({"version": 1, "assets": {)" << entries << "}}";
    world_->Assets().Catalog().ReadFile(assets_.Root() / "catalog.json");
  }
  // Catalog must have listed the name first. The caller keeps the handle for as long as the
  // picture should be drawn and releases it to end the load.
  engine::LoadHandle<engine::SpriteAsset> Stream(const std::string& name) {
    return world_->Assets().Load<engine::SpriteAsset>(engine::AssetRef("Pictures/" + name));
  }

  testing_support::TempAssets assets_;
  std::unique_ptr<engine::SdlBackend> backend_;
  std::unique_ptr<engine::World> world_;
  engine::GameObject* canvas_ = nullptr;
  std::optional<engine::RgbaImage> frame_;
};

TEST_F(UiLayerWindowTest, ACanvasOfManyAtlasPicturesAndPanelsIsOneDrawCall) {
  for (const int n : {1, 12, 60}) {
    SCOPED_TRACE(n);
    // Starting at the current child count adds only the missing images: the rounds bring 1, then
    // 11, then 48 more to the same canvas.
    for (int i = static_cast<int>(canvas_->ChildCount()); i < n; ++i) {
      // Twelve columns 120 units apart run from -660 to 660. With images 100 wide that leaves gaps
      // of 20, so each sampled centre belongs to exactly one image.
      const float x = static_cast<float>(i % 12) * 120.0f - 660.0f;
      const float y = static_cast<float>(i / 12) * 120.0f - 240.0f;
      // The remainder picks panel, red or green in turn, so neighbours always differ in kind.
      // Images 0, 1 and 2 are the ones sampled below, at x = -660, -540 and -420.
      ImageAt(i % 3 == 0 ? "" : (i % 3 == 1 ? "Pictures/red" : "Pictures/green"), {100, 100},
              {x, y});
    }
    Draw();
    EXPECT_EQ(InterfaceDraws(), 1u);
  }
  EXPECT_EQ(At({-660, -240}).b, 255) << "a plain panel draws white";
  const Pixel red = At({-540, -240});
  EXPECT_EQ(red.r, 255);
  EXPECT_EQ(red.g, 0);
  EXPECT_EQ(red.b, 0);
  EXPECT_EQ(At({-420, -240}).g, 255);
}

TEST_F(UiLayerWindowTest, AFadedGroupBlendsPremultipliedOverTheScene) {
  engine::RectTransform& group = engine::CreateRect(*canvas_, "Fading");
  // Anchors at opposite corners and a zero size delta stretch the group over the whole canvas, so
  // its children's positions still count from the screen's centre.
  group.SetAnchors({0, 0}, {1, 1});
  group.SetSizeDelta({0, 0});
  group.Owner().AddComponent<engine::CanvasGroup>().SetAlpha(0.5f);
  ImageAt("Pictures/red", {200, 200}, {0, 0}, &group.Owner());
  engine::Image& clear = ImageAt("", {200, 200}, {400, 0}, &group.Owner());
  // White with zero alpha has to add nothing. If the colour were blended without first being
  // multiplied by its alpha, the blue behind it would turn white.
  clear.SetColor({1, 1, 1, 0});
  Draw();
  const Pixel half = At({0, 0});
  // Half-faded red is stored as about (128, 0, 0, 128). Over blue that leaves 255 * (1 - 128/255)
  // = 127 of the blue, and the tolerance of 2 allows for rounding in the frame.
  EXPECT_NEAR(half.r, 128, 2);
  EXPECT_EQ(half.g, 0);
  EXPECT_NEAR(half.b, 127, 2);
  const Pixel untouched = At({400, 0});
  EXPECT_EQ(untouched.r, 0);
  EXPECT_EQ(untouched.b, 255);
}

TEST_F(UiLayerWindowTest, ALargeStreamedPictureHasATextureOfItsOwnUntilItsLoadIsReleased) {
  // Reading the catalog comes before Load, which looks the asset up by its reference.
  world_->Assets().Catalog().ReadFile(assets_.Root() / "catalog.json");
  auto handle = world_->Assets().Load<engine::SpriteAsset>(engine::AssetRef("Pictures/Backdrop"));
  ImageAt("Pictures/red", {100, 100}, {-300, 0});
  engine::Image& backdrop = ImageAt("Pictures/Backdrop", {400, 225}, {300, 0});
  Draw();
  ASSERT_TRUE(handle.IsDone());
  // The red picture comes from the page and the backdrop from its own texture, so the two cannot
  // share a draw call.
  EXPECT_EQ(InterfaceDraws(), 2u);
  EXPECT_EQ(Textures(), 2u) << "the page and the backdrop's own";
  EXPECT_EQ(At({300, 0}), (Pixel{255, 255, 0}));

  // The image component stays on the canvas with its key; only the load behind it ends. The next
  // frame has to notice that by itself.
  handle.Release();
  Draw(1);
  // The sprite is gone; the key names no file either, so it draws white.
  EXPECT_EQ(At({300, 0}), (Pixel{255, 255, 255}));
  EXPECT_EQ(InterfaceDraws(), 1u) << "white comes from the atlas page";
  EXPECT_EQ(Textures(), 1u) << "the backdrop's texture is deleted with its load";
  EXPECT_EQ(backdrop.GetSprite().textureKey, "Pictures/Backdrop");
}

TEST_F(UiLayerWindowTest, SmallStreamedPicturesShareThePageOncePerKeyHoweverOftenTheyCome) {
  // Six keys large enough that a page holds fewer than twice six: streaming
  // them again must reuse their places, or the page fills and batches break.
  const int side = engine::UiTextureCache::kMaxPackedSide - 32;
  // None of the six equals the blue background or the white of a missing picture, so a picture
  // that fails to show cannot pass for the right one.
  const std::vector<Pixel> colours = {{255, 0, 0},   {0, 255, 0},   {255, 255, 0},
                                      {255, 0, 255}, {0, 255, 255}, {255, 128, 0}};
  std::vector<std::string> names;
  for (std::size_t i = 0; i < colours.size(); ++i) {
    names.push_back("Icon" + std::to_string(i));
    const Pixel& c = colours[i];
    WritePicture("Pictures/" + names.back() + ".png",
                 Filled(side, side,
                        {static_cast<std::uint8_t>(c.r), static_cast<std::uint8_t>(c.g),
                         static_cast<std::uint8_t>(c.b), 255}));
  }
  Catalog(names);
  // Centres run from -450 to 300. A picture reaches 50 units from its centre, and the 40-wide
  // panel at +75 covers 55 to 95, so nothing overlaps and every centre shows its own picture.
  const auto at = [](std::size_t i) { return Vector2{static_cast<float>(i) * 150.0f - 450.0f, 0}; };
  for (std::size_t i = 0; i < names.size(); ++i) {
    ImageAt("Pictures/" + names[i], {100, 100}, at(i));
    ImageAt("", {40, 40}, {at(i).x + 75.0f, 0});  // a panel between the pictures
  }
  // Repeating the round shows whether places on the page are reused: the draw and texture counts
  // must be the same in the fourth round as in the first.
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE(round);
    std::vector<engine::LoadHandle<engine::SpriteAsset>> loads;
    for (const std::string& name : names) loads.push_back(Stream(name));
    Draw();
    EXPECT_EQ(InterfaceDraws(), 1u);
    EXPECT_EQ(Textures(), 1u) << "only the page";
    for (std::size_t i = 0; i < names.size(); ++i) EXPECT_EQ(At(at(i)), colours[i]) << names[i];
    // All loads end before the single frame that follows, so the layer draws once without the
    // pictures before the next round streams the same keys.
    for (auto& load : loads) load.Release();
    Draw(1);
  }
}

TEST_F(UiLayerWindowTest, AKeyStreamedAgainAfterItsReleaseShowsItsNewPicture) {
  Catalog({"Icon"});
  ImageAt("Pictures/Icon", {200, 200}, {0, 0});
  struct Case {
    const char* what;
    int side;
  };
  // The sizes are relative to the 16-pixel red picture that starts each case. The last one moves
  // the key from the page to a texture of its own, and the round after a case starts from red on
  // the page again.
  for (const Case& c :
       {Case{"the same size", 16}, Case{"smaller", 8}, Case{"larger", 64},
        Case{"too large for the page", engine::UiTextureCache::kMaxPackedSide + 1}}) {
    SCOPED_TRACE(c.what);
    WritePicture("Pictures/Icon.png", Filled(16, 16, {255, 0, 0, 255}));
    auto red = Stream("Icon");
    Draw();
    ASSERT_EQ(At({0, 0}), (Pixel{255, 0, 0}));
    red.Release();
    // A frame between the release and the new load lets the layer see the key without its picture.
    Draw(1);
    // The same path is overwritten, so the key and the catalog entry stay as they were and only
    // the contents differ.
    WritePicture("Pictures/Icon.png", Filled(c.side, c.side, {0, 255, 0, 255}));
    auto green = Stream("Icon");
    Draw();
    EXPECT_EQ(At({0, 0}), (Pixel{0, 255, 0}));
    // The whole picture, not a corner of the place an earlier one had.
    EXPECT_EQ(At({-90, -90}), (Pixel{0, 255, 0}));
    // The image spans -100 to 100 both ways, so this point and the one before sit 10 units inside
    // opposite corners. Stale red or an unfilled remainder of an old place would show there.
    EXPECT_EQ(At({90, 90}), (Pixel{0, 255, 0}));
    green.Release();
    Draw(1);
  }
}

TEST_F(UiLayerWindowTest, ATextDrawsItsGlyphsInTheShippedFontOverItsPanel) {
  fs::create_directories(assets_.Root() / "fonts");
  // copy_file does not create directories, so the fonts folder is made first. The copy has to be
  // there before the first Draw of this test.
  fs::copy_file(fs::path(BRACKENFOLD_SOURCE_DIR) / "assets" / engine::UiLayer::kFontFile,
                assets_.Root() / engine::UiLayer::kFontFile);
  engine::Image& panel = ImageAt("", {600, 300}, {0, 0});
  panel.SetColor({0, 0, 0, 1});
  engine::RectTransform& label = engine::CreateRect(panel.Owner(), "Label");
  // The label stretches over its panel, which puts the text across the row sampled below.
  label.SetAnchors({0, 0}, {1, 1});
  label.SetSizeDelta({0, 0});
  auto& text = label.Owner().AddComponent<engine::TextWidget>("IIIII");
  text.SetFontSize(200);
  text.SetColor({1, 0, 0, 1});
  Draw();
  EXPECT_EQ(InterfaceDraws(), 2u) << "the panel, then the glyphs from their page";
  // Across the middle of the text: red strokes on the black panel, nothing else.
  int red = 0;
  int black = 0;
  // The 251 samples stay within the panel's -300 to 300, so neither blue background nor anything
  // outside the panel can enter the counts.
  for (float x = -250; x <= 250; x += 2) {
    const Pixel p = At({x, 0});
    EXPECT_EQ(p.g, 0);
    EXPECT_EQ(p.b, 0);
    // Smoothed stroke edges fall between 50 and 200 and count as neither red nor black. Both
    // totals must pass 10, so a solid block or an empty panel fails.
    red += p.r > 200 ? 1 : 0;
    black += p.r < 50 ? 1 : 0;
  }
  EXPECT_GT(red, 10);
  EXPECT_GT(black, 10);
}

TEST_F(UiLayerWindowTest, ThePointerShowsTheHandAsAColourCursorAndTheArrowAgain) {
  engine::PointerCursor::Set(engine::PointerCursor::Hand(), engine::PointerCursor::kHandHotSpot,
                             engine::CursorMode::Auto);
  // Setting the pointer only records a wish; a frame has to run before the backend's cursor is
  // asked about it.
  Draw(1);
  EXPECT_TRUE(backend_->Cursor().ShowsPicture());
  // A hot spot outside the picture is kept on its edge rather than refused.
  engine::PointerCursor::Set(engine::PointerCursor::Hand(), {99, -4}, engine::CursorMode::Auto);
  Draw(1);
  EXPECT_TRUE(backend_->Cursor().ShowsPicture());
  engine::PointerCursor::SetArrow();
  Draw(1);
  EXPECT_FALSE(backend_->Cursor().ShowsPicture());
}

}  // namespace
