// A real window: the scene drawn with its looks, screenshots of what was drawn,
// the screen following the drawable size. Skips without a display.

#include <filesystem>

#include <gtest/gtest.h>

#include "engine/assets/png_file.h"
#include "engine/backend/frame_loop.h"
#include "engine/backend/gl/gl_renderer.h"
#include "engine/backend/sdl/frame_bench.h"
#include "engine/backend/sdl/sdl_backend.h"
#include "engine/platform/paths.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_effect.h"
#include "engine/render/screen.h"
#include "engine/render/solid_merge.h"
#include "engine/scene/world.h"

#include "tests/support/display.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_assets.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using engine::Color;
using engine::Material;
using engine::Vector3;

// Plain ints, so that channels can be added and subtracted without wrapping and are printed as
// numbers when a check fails.
struct Pixel {
  int r, g, b;
};

// Gives each test its own window and an empty world seen from above. A test adds objects with Add,
// draws with Draw and reads colours back with At.
class SdlWindowTest : public testing::Test {
 protected:
  // As bytes this is about 51, 77, 128, the numbers the tests look for where nothing covers the
  // background.
  static constexpr Color kBackground{0.2f, 0.3f, 0.5f, 1.0f};

  void SetUp() override {
    SKIP_WITHOUT_DISPLAY();
    // SaveScreenshot needs kept frames. Without vsync the tests don't wait for the display.
    backend_ = engine::SdlBackend::Open({.vsync = false, .audio = false, .keepFrames = true});
    ASSERT_NE(backend_, nullptr);
    world_ = std::make_unique<engine::World>();
    // The empty scene is fully loaded before anything is created, so the camera and the test's
    // objects are made in a world with no load pending.
    world_->RegisterScene("Window", [](engine::World&) {});
    world_->LoadScene("Window");
    world_->CompletePendingLoads();
    engine::GameObject& eye = world_->CreateObject("Camera");
    eye.SetTag(std::string(engine::Camera::kMainCameraTag));
    // Straight down onto the x-z plane, +z up the screen.
    eye.GetTransform().SetPosition({0, 10, 0});
    eye.GetTransform().SetEulerAngles({90, 0, 0});
    auto& camera = eye.AddComponent<engine::Camera>();
    // Without perspective, and looking straight down, a point's height does not move it on the
    // screen: {0, 0.5, 0} and {0, 0, 0} are the same pixel. The y given to At only says which
    // surface is meant.
    camera.SetProjection(engine::Camera::Projection::Orthographic);
    camera.SetOrthographicSize(5.0f);
    camera.SetBackgroundColor(kBackground);
  }
  // Runs after a skipped SetUp too, when both pointers are still null. The world goes before the
  // backend that drew it, and the screen size, which is shared by the whole process and follows
  // the window, goes back to its default for later tests.
  void TearDown() override {
    world_.reset();
    backend_.reset();
    engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
  }

  static std::shared_ptr<Material> Look(const std::string& shader, Color color) {
    auto material = std::make_shared<Material>(shader, shader);
    material->SetColor(Material::kBaseColor, color);
    return material;
  }
  // Without a mesh the object gets the fixture's unit box, which is copied as a shared pointer and
  // so stays usable for the next call. The renderer is returned for tests that go on to turn the
  // object.
  engine::MeshRenderer& Add(std::shared_ptr<Material> material, Vector3 position,
                            std::shared_ptr<const engine::Mesh> mesh = nullptr) {
    engine::GameObject& object = world_->CreateObject("thing");
    object.GetTransform().SetPosition(position);
    auto& renderer = object.AddComponent<engine::MeshRenderer>();
    renderer.SetMesh(mesh ? std::move(mesh) : box_);
    renderer.SetSharedMaterial(std::move(material));
    return renderer;
  }
  // Each call makes a new FrameLoop, so nothing the loop itself counts carries over from one call
  // to the next.
  void RunFrames(int frames = 2) {
    engine::FrameLoop loop(*world_, *backend_);
    for (int i = 0; i < frames; ++i) loop.RunFrame();
  }
  // The pixel at a world point on the ground, from the last drawn frame.
  Pixel At(Vector3 world) {
    // Reading the frame back is done once per picture, however many points a test looks at. Only
    // Draw marks the copy as old; after a bare RunFrames, At reads anew only if it has not read
    // before.
    if (!frame_ || stale_) {
      frame_ = backend_->Renderer().ReadLastFrame();
      stale_ = false;
    }
    const engine::Camera* camera = engine::Camera::Main(*world_);
    const Vector3 screen = camera->WorldToScreenPoint(world);
    const int x = static_cast<int>(screen.x);
    const int y = static_cast<int>(screen.y);  // rows are bottom-up, like screen points
    // Four bytes per pixel, row by row: in a 1280-wide frame, x 640 and y 360 start at byte (360 *
    // 1280 + 640) * 4 = 1845760. The index is not checked, so the world point must lie within the
    // view.
    const std::uint8_t* p = &frame_->pixels[(static_cast<std::size_t>(y) * frame_->width + x) * 4];
    return {p[0], p[1], p[2]};
  }
  void Draw() {
    RunFrames();
    stale_ = true;
  }

  static std::shared_ptr<const engine::Mesh> MeshOf(engine::Mesh mesh) {
    return std::make_shared<const engine::Mesh>(std::move(mesh));
  }

  std::shared_ptr<const engine::Mesh> box_ = MeshOf(engine::Mesh::Box());
  // Declared before world_, so that the world is also destroyed first when members go in reverse
  // order.
  std::unique_ptr<engine::SdlBackend> backend_;
  std::unique_ptr<engine::World> world_;
  std::optional<engine::RgbaImage> frame_;
  bool stale_ = true;
};

TEST_F(SdlWindowTest, ScreenshotIsAPngOfTheWindowShowingTheScenesBoxes) {
  const testing_support::TempFolder folder("sdl-window");
  const fs::path file = folder / "shot.png";
  std::string error;
  // SetUp opens the window but runs no frame, so this is the state before the first picture.
  EXPECT_FALSE(backend_->SaveScreenshot(file, error)) << "nothing drawn yet";
  EXPECT_EQ(error, "no frame has been drawn yet");

  Add(Look("Unlit", Color::Red()), {0, 0, 0});
  Add(Look("Lit", {0.1f, 0.9f, 0.2f, 1}), {-3, 0, 0});
  RunFrames();
  EXPECT_EQ(engine::Screen::Width(), backend_->DrawableWidth());
  EXPECT_EQ(engine::Screen::Height(), backend_->DrawableHeight());
  EXPECT_EQ(backend_->DrawableWidth(), 1280);
  // The two boxes share a mesh but not a shader, so they can't be drawn in one call.
  EXPECT_EQ(backend_->Renderer().LastStats().drawCalls, 2u);

  ASSERT_TRUE(backend_->SaveScreenshot(file, error)) << error;
  // Read with the top row first, so pixel(2, 2) below is near the top left. At counts rows from
  // the bottom instead.
  const auto shot = engine::PngFile::Read(file, /*bottomUp=*/false, error);
  ASSERT_TRUE(shot) << error;
  EXPECT_EQ(shot->width, backend_->DrawableWidth());
  EXPECT_EQ(shot->height, backend_->DrawableHeight());
  auto pixel = [&](int x, int y) {
    const std::uint8_t* p = &shot->pixels[(static_cast<std::size_t>(y) * shot->width + x) * 4];
    return Pixel{p[0], p[1], p[2]};
  };
  const Pixel centre = pixel(shot->width / 2, shot->height / 2);
  EXPECT_EQ(centre.r, 255);
  EXPECT_EQ(centre.g, 0);
  EXPECT_EQ(centre.b, 0);
  // Nothing is placed near the corner, so the background shows: 0.2, 0.3 and 0.5 of 255, give or
  // take one for rounding.
  const Pixel corner = pixel(2, 2);
  EXPECT_NEAR(corner.r, 51, 1);
  EXPECT_NEAR(corner.g, 77, 1);
  EXPECT_NEAR(corner.b, 128, 1);
  const Pixel green = At({-3, 0.5f, 0});
  // The Lit box's exact shade depends on the light, so only its clear lean to green is checked.
  EXPECT_GT(green.g, 150);
  EXPECT_LT(green.r, 60);
}

// One mesh drawn by two batches keeps two vertex arrays; when the instances
// before a batch change in number, its array must follow.
TEST_F(SdlWindowTest, BatchesSharingAMeshDrawTheirOwnInstancesAsTheFrameChanges) {
  // If the Lit batch comes first, the red box is instance 1 in the first picture and instance 3 in
  // the second. An array still pointing at 1 would then draw a Lit instance in place of the red
  // one.
  Add(Look("Lit", {0.1f, 0.9f, 0.2f, 1}), {-3, 0, 0});
  Add(Look("Unlit", Color::Red()), {0, 0, 0});
  Draw();
  EXPECT_EQ(At({0, 0.5f, 0}).r, 255);
  EXPECT_GT(At({-3, 0.5f, 0}).g, 150);

  Add(Look("Lit", {0.1f, 0.9f, 0.2f, 1}), {3, 0, 0});
  Add(Look("Lit", {0.1f, 0.9f, 0.2f, 1}), {-3, 0, 3});
  Draw();
  const Pixel red = At({0, 0.5f, 0});
  EXPECT_EQ(red.r, 255);
  EXPECT_EQ(red.g, 0);
  for (const Vector3 at : {Vector3{-3, 0.5f, 0}, Vector3{3, 0.5f, 0}, Vector3{-3, 0.5f, 3}}) {
    const Pixel green = At(at);
    EXPECT_GT(green.g, 150) << at.x << ", " << at.z;
    EXPECT_LT(green.r, 60) << at.x << ", " << at.z;
  }
}

TEST_F(SdlWindowTest, WithoutKeptFramesAScreenshotIsRefusedWithAReason) {
  // Turned off before any frame is drawn. The frames are then run, so the refusal must give
  // another reason than the one for a window that has drawn nothing.
  backend_->SetKeepFrames(false);
  RunFrames();
  const testing_support::TempFolder folder;
  std::string error;
  EXPECT_FALSE(backend_->SaveScreenshot(folder / "never.png", error));
  EXPECT_NE(error.find("not kept"), std::string::npos) << error;
  EXPECT_FALSE(fs::exists(folder / "never.png"));
}

TEST_F(SdlWindowTest, TexturesColourTheirSurfacesAndAMissingOneDrawsWhite) {
  testing_support::TempAssets assets;
  fs::create_directories(assets.Root() / "Pictures");
  engine::RgbaImage blue{2, 2, std::vector<std::uint8_t>(16, 255)};
  // The 16 bytes are four opaque white pixels; clearing the first two of every four leaves opaque
  // blue.
  for (std::size_t i = 0; i < 16; i += 4) blue.pixels[i] = blue.pixels[i + 1] = 0;
  std::string error;
  ASSERT_TRUE(engine::PngFile::Write(assets.Root() / "Pictures/blue.png", blue, false, error))
      << error;

  auto textured = Look("Unlit", Color::White());
  // The name is given relative to the assets' root and without the .png ending.
  textured->SetTexture(Material::kBaseMap, "Pictures/blue");
  Add(textured, {-2, 0, 0});
  auto missing = Look("Unlit", {1, 1, 0, 1});
  missing->SetTexture(Material::kBaseMap, "Pictures/nowhere");
  Add(missing, {2, 0, 0});
  testing_support::LogCapture log;
  Draw();
  // Drawing again gives the missing texture more chances to be reported; the count below must
  // still be one.
  Draw();
  const Pixel b = At({-2, 0.5f, 0});
  EXPECT_EQ(b.r, 0);
  EXPECT_EQ(b.b, 255);
  const Pixel y = At({2, 0.5f, 0});
  EXPECT_EQ(y.r, 255);
  EXPECT_EQ(y.g, 255);
  EXPECT_EQ(y.b, 0);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u) << "a missing texture is told of once";
  EXPECT_TRUE(log.Contains("Pictures/nowhere"));
}

// Boxes are lit once per corner, rounded boxes at every pixel: where their faces
// turn the same way, the light on them must be the same.
TEST_F(SdlWindowTest, FlatFacesLitPerCornerMatchCurvedOnesLitPerPixel) {
  testing_support::TempAssets assets;
  fs::create_directories(assets.Root() / "Pictures");
  engine::RgbaImage bluish{1, 1, {120, 160, 255, 255}};
  std::string error;
  ASSERT_TRUE(engine::PngFile::Write(assets.Root() / "Pictures/bluish.png", bluish, false, error))
      << error;
  auto textured = Look("Textured", {1, 0.9f, 0.8f, 1});
  textured->SetTexture(Material::kBaseMap, "Pictures/bluish");
  const auto rounded = MeshOf(engine::Mesh::RoundedBox({1, 1, 1}, 0.1f, 3));
  struct Pair {
    std::shared_ptr<Material> look;
    float z;
  };
  // Three rows, each with a flat box on the left and a rounded one on the right under the same
  // look. The middle row takes its colour from a texture as well.
  const Pair pairs[] = {{Look("Lit", {0.9f, 0.6f, 0.3f, 1}), 2.5f},
                        {textured, 0.0f},
                        {Look("Lit", {0.4f, 0.8f, 0.5f, 1}), -2.5f}};
  for (const Pair& pair : pairs) {
    for (const float x : {-1.5f, 1.5f}) {
      engine::MeshRenderer& renderer = Add(pair.look, {x, 0, pair.z}, x < 0 ? box_ : rounded);
      // Tilted, so that the light falls on the top at a slant.
      renderer.GetTransform().SetLocalEulerAngles({pair.z * 12.0f, 20.0f, 0});
    }
  }
  Draw();
  for (const Pair& pair : pairs) {
    // Seen from above, the point over a box's centre stays on its top face even at 30 degrees: the
    // sight line meets the face 0.5 * tan 30 = 0.29 from its middle, short of the edge at 0.5.
    const Pixel flat = At({-1.5f, 1, pair.z});
    const Pixel curved = At({1.5f, 1, pair.z});
    EXPECT_NEAR(flat.r, curved.r, 1) << pair.z;
    EXPECT_NEAR(flat.g, curved.g, 1) << pair.z;
    EXPECT_NEAR(flat.b, curved.b, 1) << pair.z;
    // Two black boxes would match as well, so the flat one must also be bright enough.
    EXPECT_GT(flat.r + flat.g + flat.b, 100) << "lit, not black";
  }
}

// One merged mesh of two colours, drawn twice in one batch: each instance's colour
// tints the mesh's own.
TEST_F(SdlWindowTest, AMeshsOwnColoursAreTintedByEachInstancesColour) {
  const auto box = MeshOf(engine::Mesh::Box());
  // The merged mesh is red towards -z and cyan towards +z, the two boxes meeting at z 0.
  const auto pair =
      MeshOf(engine::MergeSolids({{.mesh = box, .position = {0, 0, -0.5f}, .color = {1, 0, 0, 1}},
                                  {.mesh = box, .position = {0, 0, 0.5f}, .color = {0, 1, 1, 1}}}));
  Add(Look("Unlit", Color::White()), {-2, 0, 0}, pair);
  Add(Look("Unlit", {0.5f, 1, 0.5f, 1}), {2, 0, 0}, pair);
  Draw();
  struct Expected {
    Vector3 at;
    Pixel pixel;
  };
  // Tints multiply channel by channel: cyan (0, 1, 1) times (0.5, 1, 0.5) is (0, 1, 0.5), or 0,
  // 255, 128. Red keeps only half its strength, 128.
  const Expected expected[] = {{{-2, 0.5f, -0.5f}, {255, 0, 0}},
                               {{-2, 0.5f, 0.5f}, {0, 255, 255}},
                               {{2, 0.5f, -0.5f}, {128, 0, 0}},
                               {{2, 0.5f, 0.5f}, {0, 255, 128}}};
  for (const Expected& e : expected) {
    const Pixel p = At(e.at);
    EXPECT_NEAR(p.r, e.pixel.r, 1) << e.at.x << ", " << e.at.z;
    EXPECT_NEAR(p.g, e.pixel.g, 1) << e.at.x << ", " << e.at.z;
    EXPECT_NEAR(p.b, e.pixel.b, 1) << e.at.x << ", " << e.at.z;
  }
}

TEST_F(SdlWindowTest, SeeThroughSurfacesBlendAndFullyFadedOnesVanish) {
  auto half = Look("Transparent", Color::White());
  half->SetFloat("_Opacity", 0.5f);
  Add(half, {-2, 0, 0});
  auto gone = Look("Transparent", Color::White());
  gone->SetFloat("_Opacity", 0.0f);
  Add(gone, {2, 0, 0});
  Draw();
  const Pixel blended = At({-2, 0.5f, 0});
  // An even mix of white and the background's red would be (255 + 51) / 2 = 153. The wide limits
  // only rule out a surface that is nearly invisible or nearly solid.
  EXPECT_GT(blended.r, 51 + 40);
  EXPECT_LT(blended.r, 240);
  const Pixel vanished = At({2, 0.5f, 0});
  // At opacity 0 the background's own red must come through unchanged.
  EXPECT_NEAR(vanished.r, 51, 1);
}

TEST_F(SdlWindowTest, AGridDrawsLinesBetweenItsCells) {
  auto board = Look("GridLines", {1, 1, 1, 1});
  board->SetVector("_GridSize", {4, 4, 0, 0});
  board->SetColor("_LineColor", Color::Black());
  board->SetFloat("_LineWidth", 0.1f);
  // The plane reaches from -4 to 4, so the inner lines run at -2, 0 and 2, and {-1, -1} is the
  // middle of a cell.
  Add(board, {0, 0, 0}, MeshOf(engine::Mesh::Plane(8, 8)));  // cells of 2 x 2 units
  Draw();
  const Pixel cell = At({-1, 0, -1});
  EXPECT_GT(cell.r, 240) << "a cell's middle is the fill";
  // On the line at x 0, but halfway between two crossings, so only that one line is tested.
  const Pixel line = At({0, 0, -1});
  EXPECT_LT(line.r, 40) << "between two cells";
  // The edge is at -4, so this point is 0.05 inside it.
  const Pixel frame = At({-3.95f, 0, -1});
  EXPECT_LT(frame.r, 80) << "the frame round the edge";

  // Without a fill the grid is its lines alone, over what lies below.
  board->SetColor(Material::kBaseColor, Color::Clear());
  board->SetColor("_LineColor", Color::Red());
  Draw();
  const Pixel clear = At({-1, 0, -1});
  EXPECT_NEAR(clear.r, 51, 1);
  EXPECT_NEAR(clear.b, 128, 1);
  const Pixel red = At({0, 0, -1});
  EXPECT_GT(red.r, 200);
  EXPECT_LT(red.b, 60);
}

TEST_F(SdlWindowTest, ShadowsDarkenWhatACasterStandsOnAndParticlesShow) {
  // The slab is 0.1 thick around y -0.5, which puts its top at -0.45, and it reaches 5 units each
  // way from the middle.
  Add(Look("Unlit", Color::White()), {0, -0.5f, 0}, MeshOf(engine::Mesh::Box({10, 0.1f, 10})));
  auto piece = Look("Unlit", Color::Red());
  piece->SetFloat("_CastsShadow", 1.0f);
  // The box's foot is the ground's top (y -0.45).
  Add(piece, {-2, 0.05f, 0});
  engine::GameObject& cloud = world_->CreateObject("cloud");
  cloud.GetTransform().SetPosition({2.5f, 1, 2.5f});
  auto& effect = cloud.AddComponent<engine::ParticleEffect>();
  engine::ParticleSettings settings;
  // One particle that neither moves nor changes size or colour, and lives far longer than the
  // test: the puff is where it was put whenever the frame is drawn.
  settings.burstCount = 1;
  settings.emissionRate = 0;
  settings.startSpeed = 0;
  settings.startSize = settings.endSize = 1.5f;
  settings.startColor = settings.endColor = {0.6f, 0.2f, 0.8f, 1};
  settings.lifetime = 100;
  effect.SetSettings(settings);
  effect.Play();
  Draw();
  // The box's side is at x -2.5, so this point is on the ground 0.1 beyond it. The other point is
  // well away from the box and must stay pure white.
  const Pixel nearFoot = At({-2.6f, -0.45f, 0});
  const Pixel open = At({-4.5f, -0.45f, 3});
  EXPECT_EQ(open.r, 255);
  EXPECT_LT(nearFoot.r, open.r - 20) << "the soft shadow round the box's foot";
  const Pixel puff = At({2.5f, 1, 2.5f});
  // The white ground has green 255 and the particle only 0.2 of that, so a drop in green shows
  // that the puff was drawn.
  EXPECT_LT(puff.g, 150) << "the particle's colour over the white ground";
  EXPECT_GT(puff.b, puff.g);
}

TEST_F(SdlWindowTest, TheFrameBenchTimesDrawnAndEmptyFramesAndRestoresPacing) {
  for (int i = 0; i < 20; ++i)
    Add(Look("Lit", Color::White()), {static_cast<float>(i % 5) - 2, 0, 0});
  // Set to chosen values before the run, so that the checks at the end can tell whether the bench
  // put them back.
  world_->Clock().SetTargetFrameRate(30);
  world_->Clock().SetRenderFrameInterval(2);
  const engine::FrameBenchReport report = engine::FrameBench::Run(*world_, *backend_, 12);
  EXPECT_EQ(report.frames, 12);
  EXPECT_EQ(report.drawCallsPerFrame, 1.0);
  EXPECT_EQ(report.objectsPerFrame, 20.0);
  EXPECT_GT(report.sceneMedianMs, 0.0);
  EXPECT_GT(report.emptyMedianMs, 0.0);
  EXPECT_GT(report.peakResidentMb, 1.0);
  EXPECT_NE(report.Format().find("first frame"), std::string::npos);
  EXPECT_EQ(world_->Clock().TargetFrameRate(), 30);
  EXPECT_EQ(world_->Clock().RenderFrameInterval(), 2);
}

TEST_F(SdlWindowTest, LayersAddedToTheRendererDrawAfterTheSceneEachFrame) {
  // Stands in for an interface layer: it notes what the frame held when its turn came.
  struct NotingLayer final : engine::DrawLayer {
    void Draw(engine::World&, int width, int height, engine::DrawStats& stats) override {
      ++frames;
      seenWidth = width;
      seenHeight = height;
      // Read before the layer adds its own draw, so it holds what came earlier in the same frame.
      drawsBefore = stats.drawCalls;
      ++stats.drawCalls;
    }
    int frames = 0;
    int seenWidth = 0;
    int seenHeight = 0;
    std::size_t drawsBefore = 0;
  };
  auto layer = std::make_unique<NotingLayer>();
  // The renderer takes over the layer below, so this reference is taken first; it is good as long
  // as the renderer keeps the layer.
  NotingLayer& noting = *layer;
  backend_->Renderer().AddLayer(std::move(layer));
  Add(Look("Unlit", Color::Red()), {0, 0, 0});
  Draw();
  // Draw runs two frames, and the layer must have its turn in each.
  EXPECT_EQ(noting.frames, 2);
  EXPECT_EQ(noting.seenWidth, backend_->DrawableWidth());
  EXPECT_EQ(noting.seenHeight, backend_->DrawableHeight());
  EXPECT_EQ(noting.drawsBefore, 1u) << "the scene has drawn its box first";
  // One draw for the box and one counted by the layer. The number is for the last frame alone;
  // over both frames it would be 4.
  EXPECT_EQ(backend_->Renderer().LastStats().drawCalls, 2u);
}

TEST_F(SdlWindowTest, FullscreenGoesOnAndOff) {
  backend_->SetFullscreen(true);
  // A frame is run after each switch, so the state is checked on a window that has gone on
  // drawing.
  RunFrames(1);
  EXPECT_TRUE(backend_->IsFullscreen());
  backend_->SetFullscreen(false);
  RunFrames(1);
  EXPECT_FALSE(backend_->IsFullscreen());
}

}  // namespace
