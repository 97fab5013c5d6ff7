// The browser's entry point. The data folder is IndexedDB (IDBFS, save_store.js):
// the game waits for the tabs' save lock and the first copy into memory before its
// start-up scene reads the save. Then it opens the canvas as its window and runs its
// frames from the browser's frame callback, at the frame clock's target rate whatever
// the display's (StepGate). The page (index.html) reads the game's state through the
// functions exported below.

#include <array>
#include <emscripten.h>
#include <emscripten/html5.h>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/assets/asset_reader.h"
#include "engine/backend/frame_loop.h"
#include "engine/backend/sdl/sdl_audio_device.h"
#include "engine/backend/sdl/sdl_backend.h"
#include "engine/backend/step_gate.h"
#include "engine/core/log.h"
#include "engine/platform/paths.h"
#include "engine/scene/world.h"

#include "app/state_dump.h"
#include "app/system_link_opener.h"
#include "app/web/idbfs_save_files.h"
#include "app/web/save_store.h"
#include "app/web/tab_save_lock.h"
#include "game/flow/loading_screen.h"
#include "game/scenes/scene_catalog.h"
#include "game/state/game_manager.h"

namespace {

// Where the page's file system holds things: the preloaded assets, and the
// folder mounted on IndexedDB.
constexpr const char* kAssetsFolder = "/assets";
constexpr const char* kDataFolder = "/data";

struct BrowserGame {
  std::unique_ptr<engine::SdlBackend> backend;
  engine::World world;
  app::WinNoticeCounter notices;
  std::unique_ptr<engine::FrameLoop> loop;
  engine::StepGate steps;
  bool saveFoundAtStart = false;
  bool firstFrameTold = false;
  std::string lastText;
};

BrowserGame* running = nullptr;

void RunFrame(void* /*unused*/) {
  // The browser calls at the display's rate; a frame callback on which the game does
  // not step draws nothing, and the canvas keeps its last picture.
  if (!running->steps.Due(emscripten_get_now() / 1000.0, running->world.Clock().TargetFrameRate()))
    return;
  running->notices.Track();
  running->loop->RunFrame();
  running->notices.Track();
  if (!running->firstFrameTold && running->backend->FirstFrameSeconds() >= 0.0) {
    running->firstFrameTold = true;
    // JavaScript, which clang-format would break.
    // clang-format off
    EM_ASM({ if (Module.onFirstFrame) Module.onFirstFrame(); });
    // clang-format on
  }
}

// A whole number of 0 or more in the page's address ("?level=3"), or -1.
int PageParameter(const char* name) {
  // JavaScript, which clang-format would break; $0 is its first argument.
  // clang-format off
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wdollar-in-identifier-extension"
  return EM_ASM_INT({
    const value = new URLSearchParams(location.search).get(UTF8ToString($0));
    const number = parseInt(value, 10);
    return value !== null && String(number) === value && number >= 0 ? number : -1;
  }, name);
#pragma clang diagnostic pop
  // clang-format on
}

// The browser's wish for less motion (prefers-reduced-motion), which turns calm
// motion on until a grown-up sets it.
bool PrefersReducedMotion() {
  // JavaScript, which clang-format would break.
  // clang-format off
  return EM_ASM_INT({
    return window.matchMedia && window.matchMedia('(prefers-reduced-motion: reduce)').matches ? 1 : 0;
  }) != 0;
  // clang-format on
}

// The rest of the start, once the data folder holds what IndexedDB kept.
void StartAfterSync() {
  static app::web::IdbfsSaveFiles saveFiles;
  game::GameManager::SetSaveFileSystem(&saveFiles);
  static app::web::TabSaveLock saveLock;
  game::GameManager::SetSaveLockKeeper(&saveLock);
  std::error_code ignored;
  const bool saveFound = std::filesystem::exists(game::GameManager::SavePath(), ignored);

  // The window is the canvas at its size on the page, in CSS pixels; SDL sizes its
  // drawing buffer by devicePixelRatio and follows the page's later resizes.
  double cssWidth = 0.0;
  double cssHeight = 0.0;
  emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
  engine::SdlBackendSettings settings;
  if (cssWidth >= 1.0 && cssHeight >= 1.0) {
    settings.width = static_cast<int>(cssWidth);
    settings.height = static_cast<int>(cssHeight);
  }
  auto backend = engine::SdlBackend::Open(settings);
  if (!backend) {
    // JavaScript, which clang-format would break.
    // clang-format off
    EM_ASM({ if (Module.onFailure) Module.onFailure('The game could not start its drawing (WebGL2).'); });
    // clang-format on
    return;
  }
  running = new BrowserGame{.backend = std::move(backend)};
  running->saveFoundAtStart = saveFound;
  engine::World& world = running->world;
  game::RegisterScenes(world);
  // A link the parental gate lets through opens in a new tab.
  static app::SystemLinkOpener links;
  game::LinkOpener::Install(&links);
  game::GameManager::deviceAsksForCalmMotion = PrefersReducedMotion();
  // The start-up scene reads the save and the translations and leads to the title.
  world.LoadScene(game::kFirstScene);
  world.CompletePendingLoads();
  // "?level=N" on the page's address goes straight into a level with no logo, as
  // --level does on the desktop, for scripted checks; "&slot=K" makes save slot K
  // current first, as --slot does, so that the level's win is recorded there.
  const int level = PageParameter("level");
  if (level >= 0 && level < game::GameManager::TotalLevels()) {
    const int slot = PageParameter("slot");
    if (slot >= 0 && slot < static_cast<int>(game::GameManager::SaveSlots().size()))
      game::GameManager::SetCurrentSaveSlot(slot);
    if (game::LoadingScreen* loading = game::LoadingScreen::current.Get()) loading->SkipLogo();
    game::GameManager::level = level;
    game::GameManager::difficulty = game::GameManager::DifficultyOfLevel(level);
    world.LoadScene(game::GameManager::gameId);
    world.CompletePendingLoads();
  }
  running->loop = std::make_unique<engine::FrameLoop>(world, *running->backend);
  // 0 frames per second: called on every browser frame callback, which StepGate
  // holds to the target rate.
  emscripten_set_main_loop_arg(RunFrame, nullptr, 0, false);
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void brackenfold_start_after_sync() { StartAfterSync(); }

// A copy of the data folder to IndexedDB failed after the game had written the save.
EMSCRIPTEN_KEEPALIVE void brackenfold_save_not_stored() {
  std::array<char, 512> why{};
  brackenfold_store_last_failure(why.data(), static_cast<int>(why.size()));
  game::GameManager::ReportSaveNotStored(std::string("IndexedDB did not keep it (") + why.data() +
                                         ")");
}

// The tab that held the save's lock has let go, and IndexedDB has been read again:
// the save takes in what that tab left and writes this tab's progress with it.
EMSCRIPTEN_KEEPALIVE void brackenfold_save_lock_arrived() {
  if (game::GameManager::saveslots) game::GameManager::SaveGame();
}

// The state dump of docs/automation.md, as JSON text; valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* brackenfold_state_dump() {
  if (!running) return "{}";
  running->lastText = engine::WriteJson(app::BuildStateDump(running->world, running->notices));
  return running->lastText.c_str();
}

// Whether the save file was there when the game started, and what it read.
EMSCRIPTEN_KEEPALIVE const char* brackenfold_save_summary() {
  if (!running) return "{}";
  engine::JsonRecord summary;
  summary["foundAtStart"] = running->saveFoundAtStart;
  summary["path"] = game::GameManager::SavePath().string();
  summary["loaded"] = game::GameManager::saveslots.has_value();
  summary["slots"] = game::GameManager::SaveSlots().size();
  running->lastText = engine::WriteJson(summary);
  return running->lastText.c_str();
}

// Whether the audio device opened and the mixer runs: the frames the device has
// played so far and the loudest sample of its last block.
EMSCRIPTEN_KEEPALIVE const char* brackenfold_audio_summary() {
  if (!running) return "{}";
  const engine::SdlAudioDevice* device = running->backend->AudioDevice();
  engine::JsonRecord summary;
  summary["device"] = device != nullptr;
  summary["framesPlayed"] = device ? device->FramesPlayed() : 0;
  summary["lastBlockPeak"] = device ? device->LastBlockPeak() : 0.0f;
  running->lastText = engine::WriteJson(summary);
  return running->lastText.c_str();
}

}  // extern "C"

int main() {
  engine::Paths::SetAssetsPath(kAssetsFolder);
  // What the first download leaves out (the large assets) is beside the page.
  engine::AssetReader::FetchMissingFilesFrom(kAssetsFolder, "assets/");
  engine::Paths::SetPersistentDataPath(kDataFolder);
  brackenfold_store_open(kDataFolder, game::GameManager::SaveLockPath().c_str());
  return 0;
}
