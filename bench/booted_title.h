#pragma once
// The game booted as it boots (the logo, then the title screen) on a backend,
// headless or in a window, its save in a folder of its own that goes with it.
// English, as the tests have it.

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "engine/assets/asset_system.h"
#include "engine/backend/backend.h"
#include "engine/backend/frame_loop.h"
#include "engine/platform/paths.h"
#include "engine/render/screen.h"
#include "engine/scene/world.h"

#include "app/boot_settled.h"
#include "game/scenes/scene_catalog.h"
#include "game/state/game_manager.h"
#include "game/state/translations.h"

namespace bench {

class BootedTitle {
 public:
  explicit BootedTitle(engine::Backend& backend)
      : data_(std::filesystem::temp_directory_path() /
              ("brackenfold-bench-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(data_);
    engine::Paths::SetPersistentDataPath(data_);
    ::setenv("LC_ALL", "en_GB.UTF-8", 1);
    world_ = std::make_unique<engine::World>();
    world_->Assets().SetWaitForReads(true);
    game::RegisterScenes(*world_);
    world_->LoadScene(game::kFirstScene);
    world_->CompletePendingLoads();
    loop_ = std::make_unique<engine::FrameLoop>(*world_, backend);
    // A minute of frames at 30 a second; the boot takes a few seconds.
    settled_ = app::RunUntilBootSettled(*loop_, *world_, 60 * 30) &&
               world_->ActiveSceneName() == game::kTitleScene;
  }
  ~BootedTitle() {
    loop_.reset();
    world_.reset();
    game::GameManager::UnloadGame();
    game::GameManager::ResetRunState();
    game::Translations::Reset();
    std::error_code ignored;
    std::filesystem::remove_all(data_, ignored);
  }
  BootedTitle(const BootedTitle&) = delete;
  BootedTitle& operator=(const BootedTitle&) = delete;

  // Whether the title screen is up, the loading overlay gone.
  [[nodiscard]] bool Settled() const { return settled_; }
  engine::World& World() { return *world_; }
  engine::FrameLoop& Loop() { return *loop_; }

 private:
  std::filesystem::path data_;
  std::unique_ptr<engine::World> world_;
  std::unique_ptr<engine::FrameLoop> loop_;
  bool settled_ = false;
};

}  // namespace bench
