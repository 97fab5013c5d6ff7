#include "app/app.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>

#include "engine/assets/asset_system.h"
#include "engine/assets/file_read.h"
#include "engine/audio/audio_format.h"
#include "engine/audio/wav_file.h"
#include "engine/backend/frame_loop.h"
#include "engine/backend/headless/headless_backend.h"

#include "app/boot_settled.h"
#include "app/input_script.h"
#include "app/page_hold.h"
#include "app/script_runner.h"
#include "app/state_dump.h"
#include "app/stop_signals.h"
#include "app/system_link_opener.h"
#if BRACKENFOLD_HAS_WINDOW
#include "engine/backend/sdl/frame_bench.h"
#include "engine/backend/sdl/sdl_backend.h"
#endif
#include "engine/core/log.h"
#include "engine/core/quoted_text.h"
#include "engine/platform/application.h"
#include "engine/platform/file_write.h"
#include "engine/platform/paths.h"
#include "engine/render/screen.h"
#include "engine/scene/world.h"

#include "game/audio/audio_manager.h"
#if BRACKENFOLD_HAS_CREATOR
#include "game/creator/creator_key.h"
#include "game/creator/creator_scene.h"
#endif
#if BRACKENFOLD_HAS_CREATOR_PANEL
#include "engine/backend/sdl/imgui_overlay.h"

#include "app/creator/creator_panel.h"
#endif
#include "game/flow/loading_screen.h"
#include "game/flow/scene_cover.h"
#include "game/scenes/scene_catalog.h"
#include "game/state/game_manager.h"
#include "game/state/save_file_system.h"
#include "game/ui/link_opener.h"
#include "game/ui/title_screen.h"

namespace app {
namespace {

// The story of a difficulty, as it plays when that difficulty's first level is chosen.
void StartStory(int difficulty) {
  game::GameManager::level = difficulty * game::GameManager::LevelsPerDifficulty();
  game::GameManager::difficulty = difficulty;
  game::GoToGameLevel(game::GameManager::level);
}

constexpr std::size_t kMaxScriptBytes = 4 * 1024 * 1024;
// A minute at 60 frames a second: far longer than the start-up takes.
[[maybe_unused]] constexpr std::int64_t kMostBootFrames = 3600;

// The script's commands, or none after a line saying why it cannot be used. It is
// read without blocking: a pipe, a device or a folder given in its place is refused.
std::optional<std::vector<ScriptCommand>> ReadScript(const std::string& path) {
  const engine::FileReadResult read = engine::ReadWholeFile(path, kMaxScriptBytes);
  if (!read.ok) {
    engine::Log::Error("The script cannot be read: " + read.error + ".");
    return std::nullopt;
  }
  ScriptParseResult parsed = ParseInputScript(read.bytes);
  if (!parsed.error.empty()) {
    engine::Log::Error("The script " + engine::QuoteForMessage(path) +
                       " cannot be used: " + parsed.error);
    return std::nullopt;
  }
  return std::move(parsed.commands);
}

// Development seams: make one asset key late or failing, so that a script can
// reach the load time-out.
void ApplyAssetSeams(const AppOptions& options, engine::AssetCatalog& catalog) {
  for (const AssetDelay& delay : options.assetDelays)
    catalog.SetDelay(delay.key, {.seconds = delay.seconds});
  for (const std::string& key : options.assetFailures) catalog.SetFailure(key);
}

// The development seam of the save file, in place from before the start-up reads
// it until the run ends.
class SaveFaultSeam {
 public:
  explicit SaveFaultSeam(const std::optional<SaveFault>& fault) {
    if (!fault) return;
    files_.emplace(*fault == SaveFault::Read ? game::FaultySaveFileSystem::Fault::Read
                                             : game::FaultySaveFileSystem::Fault::Write);
    game::GameManager::SetSaveFileSystem(&*files_);
  }
  ~SaveFaultSeam() {
    if (files_) game::GameManager::SetSaveFileSystem(nullptr);
  }
  SaveFaultSeam(const SaveFaultSeam&) = delete;
  SaveFaultSeam& operator=(const SaveFaultSeam&) = delete;

 private:
  std::optional<game::FaultySaveFileSystem> files_;
};

// A run straight into a level records its wins only in the slot it names, so a
// scripted try never changes a child's progress unasked.
void ChooseRecordingSlot(const AppOptions& options) {
  if (options.slot) {
    game::GameManager::SetCurrentSaveSlot(*options.slot);
    return;
  }
  game::GameManager::recordsResults = false;
  engine::Log::Info("This run starts at a level without --slot: its wins are not recorded.");
}

}  // namespace

int RunApp(const AppOptions& options) {
  if (options.development) engine::Application::SetDevelopmentMode(true);
  if (options.dataDir) engine::Paths::SetPersistentDataPath(*options.dataDir);
  if (options.assetsDir) engine::Paths::SetAssetsPath(*options.assetsDir);
  engine::Screen::SetSize(options.width, options.height);

  std::vector<ScriptCommand> commands;
  if (options.script) {
    auto read = ReadScript(*options.script);
    if (!read) return 2;
    commands = std::move(*read);
  }

  std::unique_ptr<engine::Backend> backend;
  engine::HeadlessBackend* headless = nullptr;
  const auto makeHeadless = [&] {
    auto made = std::make_unique<engine::HeadlessBackend>();
    made->SetAudioCapture(options.audioOut.has_value());
    headless = made.get();
    backend = std::move(made);
  };
#if BRACKENFOLD_HAS_WINDOW
  engine::SdlBackend* window = nullptr;
  if (options.headless) {
    makeHeadless();
  } else {
    // Screenshots read a kept copy of the last frame; keep one only when asked for.
    const bool screenshots =
        options.screenshot || std::any_of(commands.begin(), commands.end(), [](const auto& c) {
          return c.action == ScriptAction::Screenshot;
        });
    std::unique_ptr<engine::SdlBackend> opened =
        engine::SdlBackend::Open({.width = options.width,
                                  .height = options.height,
                                  .fullscreen = options.fullscreen,
                                  .keepFrames = screenshots,
                                  .fixedTimeStep = options.script.has_value()});
    if (!opened) return 1;
    window = opened.get();
    backend = std::move(opened);
  }
#else
  // This build (the one for node) has no window backend.
  if (!options.headless) {
    engine::Log::Error("This build has no window; run it with --headless.");
    return 2;
  }
  makeHeadless();
  [[maybe_unused]] constexpr engine::HeadlessBackend* window = nullptr;
#endif

#if !BRACKENFOLD_HAS_CREATOR
  if (options.creator) {
    engine::Log::Error("This build has no level creator.");
    return 2;
  }
#endif

  // Before the world, so that it stands for as long as anything of the world may save.
  const SaveFaultSeam saveFault(options.saveFault);
  engine::World world;
  // Scripted runs must play the same way every time, whatever the disk's speed.
  world.Assets().SetWaitForReads(options.headless || options.script.has_value());
  game::RegisterScenes(world);
#if BRACKENFOLD_HAS_CREATOR
  // The level creator is a development tool: a child's run cannot reach it.
  if (options.development) {
    game::RegisterCreatorScene(world);
    game::ListenForCreatorKey(world);
  }
#endif
#if BRACKENFOLD_HAS_CREATOR_PANEL
  if (window && options.development)
    engine::InstallImGuiPanel(*window, MakeCreatorPanel(),
                              engine::Paths::AssetsPath() / "fonts" / "Andika-Regular.ttf");
#endif
  ApplyAssetSeams(options, world.Assets().Catalog());
  // The start-up scene always comes first: it reads the saved state and holds the
  // long-lived objects that serve every scene after it.
  world.LoadScene(game::kFirstScene);
  world.CompletePendingLoads();
  if (options.level) {
    // Straight into the puzzle, over the boot, with no logo screen.
    if (game::LoadingScreen* loading = game::LoadingScreen::current.Get()) loading->SkipLogo();
    ChooseRecordingSlot(options);
    game::GameManager::level = *options.level;
    game::GameManager::difficulty = game::GameManager::DifficultyOfLevel(*options.level);
    // The title's Play asks for the difficulty's music; this start skips it.
    if (game::AudioManager* audio = game::AudioManager::current.Get())
      audio->PlayMusicBrackenfold(true);
    world.LoadScene(game::GameManager::gameId);
    world.CompletePendingLoads();
  } else if (options.creator) {
    // Over the boot, as a level is, so that the boot's start never takes it away.
    if (game::LoadingScreen* loading = game::LoadingScreen::current.Get()) loading->SkipLogo();
#if BRACKENFOLD_HAS_CREATOR
    world.LoadScene(game::kCreatorScene);
    world.CompletePendingLoads();
#endif
  } else if (options.story) {
    // Over the title screen, as after a level's choice; the story starts once the
    // title has started up, since its start takes down whatever covers the switch.
    if (game::LoadingScreen* loading = game::LoadingScreen::current.Get()) loading->SkipLogo();
    world.LoadScene(game::kTitleScene);
    world.CompletePendingLoads();
  }

  // Scripted and headless runs open no page: they keep what would have opened, for
  // the state dump.
  game::RecordingLinkOpener recordedLinks;
  SystemLinkOpener systemLinks;
  const bool recordLinks = options.headless || options.script.has_value();
  game::LinkOpener::Install(recordLinks ? static_cast<game::LinkOpener*>(&recordedLinks)
                                        : &systemLinks);
  struct UninstallLinks {
    ~UninstallLinks() { game::LinkOpener::Install(nullptr); }
  } uninstallLinks;

  WinNoticeCounter notices;
  ScriptRunner::ScreenshotFn screenshot;
#if BRACKENFOLD_HAS_WINDOW
  if (window && options.benchFrames > 0) {
    // Timed frames are frames of what the player came to see, the title or the
    // level, not of the logo or a loading picture.
    engine::FrameLoop settle(world, *window);
    if (!RunUntilBootSettled(settle, world, kMostBootFrames)) {
      engine::Log::Warning("The start-up had not ended after " + std::to_string(kMostBootFrames) +
                           " frames; the bench times the scene " +
                           engine::QuoteForMessage(world.ActiveSceneName()) + " as it is.");
    }
    const engine::FrameBenchReport report =
        engine::FrameBench::Run(world, *window, static_cast<int>(options.benchFrames));
    std::fputs(report.Format().c_str(), stdout);
    return 0;
  }
  if (window) {
    screenshot = [window](const std::string& path, std::string& error) {
      return window->SaveScreenshot(path, error);
    };
  }
#endif
  ScriptRunner script(std::move(commands), notices, std::move(screenshot));
  engine::FrameLoop loop(world, *backend);
  bool storyPending = options.story.has_value();
  std::optional<StopSignals> stopSignals;
  if (headless) stopSignals.emplace();
  for (std::int64_t frame = 1; options.frames == 0 || frame <= options.frames; ++frame) {
    if (stopSignals && StopSignals::Received()) break;
    notices.Track();
    HoldGameWhilePageOpen(world, systemLinks.ViewOpen());
    script.BeforeFrame(world, frame);
    if (script.Failed()) break;
    if (storyPending && game::TitleScreen::current && game::TitleScreen::current->IsStartedUp()) {
      StartStory(*options.story);
      storyPending = false;
    }
    const bool goOn = loop.RunFrame();
    notices.Track();
    if (!goOn || script.QuitRequested()) break;
  }
  // What the end of the run was asked for is written even after a failed script
  // command, for whoever looks into the failure.
  bool written = !script.Failed();
  std::string error;
  if (options.stateOut && !WriteStateDump(*options.stateOut, world, notices, error)) {
    engine::Log::Error("No state dump " + engine::QuoteForMessage(*options.stateOut) + ": " +
                       error + ".");
    written = false;
  }
  if (headless && options.audioOut &&
      !engine::WriteWholeFile(*options.audioOut,
                              engine::EncodeWav16(headless->CapturedAudio(),
                                                  engine::kAudioSampleRate, engine::kAudioChannels),
                              error)) {
    engine::Log::Error("No audio file " + engine::QuoteForMessage(*options.audioOut) + ": " +
                       error + ".");
    written = false;
  }
#if BRACKENFOLD_HAS_WINDOW
  if (window && options.screenshot && !window->SaveScreenshot(*options.screenshot, error)) {
    engine::Log::Error("No screenshot " + engine::QuoteForMessage(*options.screenshot) + ": " +
                       error + ".");
    written = false;
  }
#endif
  // A widget that could not be pressed tells a script's author that the screen
  // is not what the script expects, apart from a file that could not be written.
  if (script.PressFailed()) return 3;
  return written ? 0 : 1;
}

}  // namespace app
