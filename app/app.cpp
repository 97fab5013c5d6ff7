#include "app/app.h"

#include <memory>
#include <optional>

#include "engine/assets/asset_system.h"
#include "engine/assets/file_read.h"
#include "engine/audio/audio_format.h"
#include "engine/audio/wav_file.h"
#include "engine/backend/frame_loop.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/core/log.h"
#include "engine/core/quoted_text.h"
#include "engine/platform/application.h"
#include "engine/platform/file_write.h"
#include "engine/platform/paths.h"
#include "engine/render/screen.h"
#include "engine/scene/world.h"

#include "app/input_script.h"
#include "app/page_hold.h"
#include "app/platform/run_platform.h"
#include "app/script_runner.h"
#include "app/state_dump.h"
#include "app/stop_signals.h"
#include "app/system_link_opener.h"
#include "game/audio/audio_manager.h"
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

// What the run stands on: development mode, the folders and the screen size.
void ApplySettings(const AppOptions& options) {
  if (options.development) engine::Application::SetDevelopmentMode(true);
  if (options.dataDir) engine::Paths::SetPersistentDataPath(*options.dataDir);
  if (options.assetsDir) engine::Paths::SetAssetsPath(*options.assetsDir);
  engine::Screen::SetSize(options.width, options.height);
}

// The world's scenes, tools and seams, before its first scene opens.
void SetUpWorld(engine::World& world, const RunBackend& run, const AppOptions& options) {
  // Scripted runs must play the same way every time, whatever the disk's speed.
  world.Assets().SetWaitForReads(options.headless || options.script.has_value());
  game::RegisterScenes(world);
  AddCreator(world, options);
  AddWindowTools(run, options);
  ApplyAssetSeams(options, world.Assets().Catalog());
}

void SkipLogo() {
  if (game::LoadingScreen* loading = game::LoadingScreen::current.Get()) loading->SkipLogo();
}

// Straight into the puzzle, over the boot, with no logo screen.
void OpenLevel(engine::World& world, const AppOptions& options) {
  SkipLogo();
  ChooseRecordingSlot(options);
  game::GameManager::level = *options.level;
  game::GameManager::difficulty = game::GameManager::DifficultyOfLevel(*options.level);
  // The title's Play asks for the difficulty's music; this start skips it.
  if (game::AudioManager* audio = game::AudioManager::current.Get())
    audio->PlayMusicBrackenfold(true);
  world.LoadScene(game::GameManager::gameId);
  world.CompletePendingLoads();
}

// The start-up scene always comes first: it reads the saved state and holds the
// long-lived objects that serve every scene after it. Then the scene the options
// start in, if not the title after the logo.
void OpenFirstScenes(engine::World& world, const AppOptions& options) {
  world.LoadScene(game::kFirstScene);
  world.CompletePendingLoads();
  if (options.level) {
    OpenLevel(world, options);
  } else if (options.creator) {
    // Over the boot, as a level is, so that the boot's start never takes it away.
    SkipLogo();
    OpenCreatorScene(world);
  } else if (options.story) {
    // Over the title screen, as after a level's choice; the story starts once the
    // title has started up, since its start takes down whatever covers the switch.
    SkipLogo();
    world.LoadScene(game::kTitleScene);
    world.CompletePendingLoads();
  }
}

// Scripted and headless runs open no page: they keep what would have opened, for
// the state dump. Installed for as long as this stands.
class LinkOpeners {
 public:
  explicit LinkOpeners(bool record) {
    game::LinkOpener::Install(record ? static_cast<game::LinkOpener*>(&recorded_) : &system_);
  }
  ~LinkOpeners() { game::LinkOpener::Install(nullptr); }
  LinkOpeners(const LinkOpeners&) = delete;
  LinkOpeners& operator=(const LinkOpeners&) = delete;

  [[nodiscard]] SystemLinkOpener& System() { return system_; }

 private:
  game::RecordingLinkOpener recorded_;
  SystemLinkOpener system_;
};

// The frame loop, until the frames run out, the script or the backend ends it, or
// a stop signal comes.
void PlayFrames(engine::World& world, engine::Backend& backend, const AppOptions& options,
                ScriptRunner& script, WinNoticeCounter& notices, SystemLinkOpener& systemLinks,
                bool stopOnSignals) {
  engine::FrameLoop loop(world, backend);
  bool storyPending = options.story.has_value();
  for (std::int64_t frame = 1; options.frames == 0 || frame <= options.frames; ++frame) {
    if (stopOnSignals && StopSignals::Received()) break;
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
}

// The files the end of the run was asked for; false after a line for each that
// could not be written.
bool WriteEndOfRunFiles(engine::World& world, const RunBackend& run, const AppOptions& options,
                        const WinNoticeCounter& notices) {
  bool written = true;
  std::string error;
  if (options.stateOut && !WriteStateDump(*options.stateOut, world, notices, error)) {
    engine::Log::Error("No state dump " + engine::QuoteForMessage(*options.stateOut) + ": " +
                       error + ".");
    written = false;
  }
  if (run.headless && options.audioOut &&
      !engine::WriteWholeFile(*options.audioOut,
                              engine::EncodeWav16(run.headless->CapturedAudio(),
                                                  engine::kAudioSampleRate, engine::kAudioChannels),
                              error)) {
    engine::Log::Error("No audio file " + engine::QuoteForMessage(*options.audioOut) + ": " +
                       error + ".");
    written = false;
  }
  if (!WriteEndScreenshot(run, options)) written = false;
  return written;
}

}  // namespace

void OpenHeadless(const AppOptions& options, RunBackend& run) {
  auto made = std::make_unique<engine::HeadlessBackend>();
  made->SetAudioCapture(options.audioOut.has_value());
  run.headless = made.get();
  run.backend = std::move(made);
}

int RunApp(const AppOptions& options) {
  ApplySettings(options);
  std::vector<ScriptCommand> commands;
  if (options.script) {
    auto read = ReadScript(*options.script);
    if (!read) return 2;
    commands = std::move(*read);
  }
  RunBackend run;
  if (const std::optional<int> failed = OpenBackend(options, commands, run)) return *failed;
  if (RefusesCreator(options)) return 2;

  // Before the world, so that it stands for as long as anything of the world may save.
  const SaveFaultSeam saveFault(options.saveFault);
  engine::World world;
  SetUpWorld(world, run, options);
  OpenFirstScenes(world, options);
  LinkOpeners links(options.headless || options.script.has_value());
  WinNoticeCounter notices;
  if (const std::optional<int> benched = RunFrameBench(run, world, options)) return *benched;

  ScriptRunner script(std::move(commands), notices, WindowScreenshots(run));
  std::optional<StopSignals> stopSignals;
  if (run.headless) stopSignals.emplace();
  PlayFrames(world, *run.backend, options, script, notices, links.System(),
             stopSignals.has_value());
  // What the end of the run was asked for is written even after a failed script
  // command, for whoever looks into the failure.
  const bool written = WriteEndOfRunFiles(world, run, options, notices);
  // A widget that could not be pressed tells a script's author that the screen
  // is not what the script expects, apart from a file that could not be written.
  if (script.PressFailed()) return 3;
  return written && !script.Failed() ? 0 : 1;
}

}  // namespace app
