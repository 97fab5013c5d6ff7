#pragma once
// The command line of the game.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

// A development seam: the asset key's loads complete this many seconds late.
struct AssetDelay {
  std::string key;
  double seconds = 0.0;
};

// A development seam: every read, or every write, of the save file fails.
enum class SaveFault { Read, Write };

struct AppOptions {
  bool headless = false;
  bool development = false;
  // Development runs only: open the level creator instead of the title.
  bool creator = false;
  bool showHelp = false;
  std::int64_t frames = 0;  // 0: run until quit
  std::optional<std::string> dataDir;
  std::optional<std::string> assetsDir;
  // The window: fullscreen at start, a PNG of the last frame at the end of the
  // run, or a timing of frames instead of a run.
  bool fullscreen = false;
  std::optional<std::string> screenshot;
  std::int64_t benchFrames = 0;
  std::optional<int> level;  // start the puzzle at this global level, skipping the menus
  // Start with the story of this difficulty, skipping the menus; its first level follows.
  std::optional<int> story;
  // The save slot that a --level run records its wins in; without it nothing is recorded.
  std::optional<int> slot;
  int width = 1280;
  int height = 720;
  std::optional<std::string> script;
  std::optional<std::string> stateOut;
  std::vector<AssetDelay> assetDelays;
  std::vector<std::string> assetFailures;
  std::optional<SaveFault> saveFault;
  // Headless only: a WAV of everything the run played, 16-bit stereo at 48 kHz.
  std::optional<std::string> audioOut;
};

struct ParseResult {
  AppOptions options;
  std::string error;  // empty when the command line was understood
};

[[nodiscard]] ParseResult ParseOptions(const std::vector<std::string>& args);
[[nodiscard]] std::string UsageText();

}  // namespace app
