// The level creator's designer panel in a real window: drawn with ImGui over the
// scene while the creator is open, and what it takes kept from the game's input.
// The window cases skip without a display.

#include <filesystem>
#include <memory>
#include <unistd.h>

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/backend/frame_loop.h"
#include "engine/backend/gl/gl_renderer.h"
#include "engine/backend/sdl/imgui_overlay.h"
#include "engine/backend/sdl/sdl_backend.h"
#include "engine/platform/paths.h"
#include "engine/render/screen.h"
#include "engine/scene/world.h"

#include "app/creator/creator_panel.h"
#include "game/creator/creator_scene.h"
#include "tests/support/display.h"
#include "tests/support/temp_folder.h"

namespace {

// Only the type is filled in here; a test that needs more, such as a key's code, sets it on the
// returned event.
SDL_Event Of(Uint32 type) {
  SDL_Event event{};
  event.type = type;
  return event;
}

TEST(PanelEventsTest, APanelTakesWhatItsPointerOrFieldWantsButNeverARelease) {
  // A release is passed on even when the panel wants the pointer or the keys. Otherwise a button
  // or key pressed over the game and let go over the panel would stay held in the game.
  const struct {
    Uint32 type;
    // The mouse want covers fingers as well: a finger down is taken under it, while a key down is
    // left to the game.
    engine::PanelWants wants;
    bool taken;
  } cases[] = {
      {SDL_MOUSEBUTTONDOWN, {.mouse = true}, true},
      {SDL_MOUSEMOTION, {.mouse = true}, true},
      {SDL_MOUSEWHEEL, {.mouse = true}, true},
      {SDL_FINGERDOWN, {.mouse = true}, true},
      {SDL_MOUSEBUTTONDOWN, {.keyboard = true}, false},
      {SDL_MOUSEBUTTONUP, {.mouse = true}, false},
      {SDL_FINGERUP, {.mouse = true}, false},
      {SDL_KEYDOWN, {.keyboard = true}, true},
      {SDL_TEXTINPUT, {.keyboard = true}, true},
      {SDL_KEYDOWN, {.mouse = true}, false},
      {SDL_KEYUP, {.mouse = true, .keyboard = true}, false},
      {SDL_QUIT, {.mouse = true, .keyboard = true}, false},
  };
  for (const auto& c : cases) {
    // The cases share one expectation, so the event type's number tells which of them failed.
    SCOPED_TRACE(c.type);
    EXPECT_EQ(engine::PanelTakesEvent(Of(c.type), c.wants), c.taken);
  }
}

class CreatorPanelWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    // TearDown still runs after a skip, with both pointers null and the working directory
    // unchanged.
    SKIP_WITHOUT_DISPLAY();
    // ImGui would keep its window layout in imgui.ini beside wherever it runs.
    ASSERT_EQ(chdir(folder_.Path().c_str()), 0);
    engine::Paths::SetPersistentDataPath(folder_ / "data");
    backend_ = engine::SdlBackend::Open({.vsync = false, .audio = false, .keepFrames = true});
    ASSERT_NE(backend_, nullptr);
    world_ = std::make_unique<engine::World>();
    game::RegisterCreatorScene(*world_);
    // An empty scene, there only to give a test somewhere to go when it leaves the creator.
    world_->RegisterScene("Elsewhere", [](engine::World&) {});
    world_->LoadScene(game::kCreatorScene);
    // Finishes the load here, so that the creator is already open in a test's first frame.
    world_->CompletePendingLoads();
  }
  void TearDown() override {
    world_.reset();
    backend_.reset();
    // The screen size is static and outlives the fixture, so it is put back for the tests that
    // follow.
    engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
    // Looked for after the backend is gone, because ImGui can also save its layout when its
    // context is destroyed.
    EXPECT_FALSE(std::filesystem::exists(folder_ / "imgui.ini"));
    // The working directory belongs to the whole process, and the temporary folder is about to go.
    ASSERT_EQ(chdir(original_.c_str()), 0);
  }
  void RunFrames(int frames = 3) {
    engine::FrameLoop loop(*world_, *backend_);
    for (int i = 0; i < frames; ++i) loop.RunFrame();
  }
  // The colour of the drawn frame at a point from the window's top left.
  std::array<int, 3> PixelFromTopLeft(int x, int y) {
    const auto frame = backend_->Renderer().ReadLastFrame();
    // The frame's rows run from the bottom up: in a frame 720 high, y = 24 is row 695. Each pixel
    // takes four bytes.
    const std::size_t row = static_cast<std::size_t>(frame->height - 1 - y);
    const std::uint8_t* p = &frame->pixels[(row * frame->width + x) * 4];
    return {p[0], p[1], p[2]};
  }
  static bool IsPanelGrey(std::array<int, 3> c) {
    return c[0] > 200 && c[1] > 200 && c[2] > 200 && std::abs(c[0] - c[1]) < 16;
  }

  // Read while the fixture is constructed, before SetUp changes the directory.
  std::filesystem::path original_ = std::filesystem::current_path();
  testing_support::TempFolder folder_{"brackenfold-creator-panel"};
  std::unique_ptr<engine::SdlBackend> backend_;
  std::unique_ptr<engine::World> world_;
};

TEST_F(CreatorPanelWindowTest, ThePanelIsDrawnOverTheBoardOnlyWhileTheCreatorIsOpen) {
  ASSERT_TRUE(
      engine::InstallImGuiPanel(*backend_, app::MakeCreatorPanel(),
                                engine::Paths::AssetsPath() / "fonts" / "Andika-Regular.ttf"));
  RunFrames();
  // The panel's title bar, clear of its title.
  const int x = 380;
  const int y = 24;
  EXPECT_TRUE(IsPanelGrey(PixelFromTopLeft(x, y)));
  EXPECT_FALSE(IsPanelGrey(PixelFromTopLeft(backend_->DrawableWidth() - 20, y)))
      << "the meadow beside it";

  // The panel stays installed, so what removes it from the picture is the change of scene alone.
  world_->LoadScene("Elsewhere");
  RunFrames();
  EXPECT_FALSE(IsPanelGrey(PixelFromTopLeft(x, y)));
}

TEST_F(CreatorPanelWindowTest, WhatTheFilterTakesNeverReachesTheGame) {
  // The filter holds this by reference, so setting it to false below lets keys through without
  // installing another filter.
  bool take = true;
  backend_->SetEventFilter(
      [&take](const SDL_Event& event) { return take && event.type == SDL_KEYDOWN; });
  SDL_Event key = Of(SDL_KEYDOWN);
  key.key.keysym.sym = SDLK_UP;
  key.key.keysym.scancode = SDL_SCANCODE_UP;
  SDL_PushEvent(&key);
  RunFrames(1);
  EXPECT_FALSE(world_->Input().GetKeyboard()->GetKey(engine::Key::UpArrow).IsPressed());
  take = false;
  // The same press again, now let through: it shows that the filter, not a badly formed event,
  // kept the first one out.
  SDL_PushEvent(&key);
  RunFrames(1);
  EXPECT_TRUE(world_->Input().GetKeyboard()->GetKey(engine::Key::UpArrow).IsPressed());
}

}  // namespace
