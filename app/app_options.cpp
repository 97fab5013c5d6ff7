#include "app/app_options.h"

#include <charconv>

#include "engine/core/quoted_text.h"

#include "app/decimal_text.h"

namespace app {
namespace {

bool ParseCount(const std::string& text, std::int64_t& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc{} && ptr == end && out >= 0;
}

bool ParseSize(const std::string& text, int& width, int& height) {
  const std::size_t x = text.find('x');
  if (x == std::string::npos) return false;
  std::int64_t w = 0;
  std::int64_t h = 0;
  if (!ParseCount(text.substr(0, x), w) || !ParseCount(text.substr(x + 1), h)) return false;
  if (w < 16 || h < 16 || w > 16384 || h > 16384) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

// KEY=SECONDS, with a key that is not empty and a finite number of seconds from 0
// to an hour.
bool ParseAssetDelay(const std::string& text, AssetDelay& out) {
  const std::size_t equals = text.rfind('=');
  if (equals == std::string::npos || equals == 0) return false;
  const std::string seconds = text.substr(equals + 1);
  float value = 0.0f;
  if (!ParseDecimalFloat(seconds, value) || !(value >= 0.0f && value <= 3600.0f)) return false;
  out = {text.substr(0, equals), value};
  return true;
}

}  // namespace

ParseResult ParseOptions(const std::vector<std::string>& args) {
  ParseResult result;
  AppOptions& o = result.options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        result.error = arg + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string text;
    if (arg == "--headless") {
      o.headless = true;
    } else if (arg == "--dev") {
      o.development = true;
    } else if (arg == "--creator") {
      o.creator = true;
    } else if (arg == "--help" || arg == "-h") {
      o.showHelp = true;
    } else if (arg == "--frames") {
      if (!value(text)) return result;
      if (!ParseCount(text, o.frames)) {
        result.error =
            "--frames needs a whole number of frames, not " + engine::QuoteForMessage(text);
        return result;
      }
    } else if (arg == "--level") {
      if (!value(text)) return result;
      std::int64_t level = 0;
      if (!ParseCount(text, level) || level >= 60) {
        result.error =
            "--level needs a level number from 0 to 59, not " + engine::QuoteForMessage(text);
        return result;
      }
      o.level = static_cast<int>(level);
    } else if (arg == "--story") {
      if (!value(text)) return result;
      std::int64_t difficulty = 0;
      if (!ParseCount(text, difficulty) || difficulty >= 5) {
        result.error =
            "--story needs a difficulty from 0 to 4, not " + engine::QuoteForMessage(text);
        return result;
      }
      o.story = static_cast<int>(difficulty);
    } else if (arg == "--slot") {
      if (!value(text)) return result;
      std::int64_t slot = 0;
      if (!ParseCount(text, slot) || slot > 2) {
        result.error = "--slot needs a save slot from 0 to 2, not " + engine::QuoteForMessage(text);
        return result;
      }
      o.slot = static_cast<int>(slot);
    } else if (arg == "--size") {
      if (!value(text)) return result;
      if (!ParseSize(text, o.width, o.height)) {
        result.error = "--size needs WIDTHxHEIGHT in pixels, such as 1280x720, not " +
                       engine::QuoteForMessage(text);
        return result;
      }
    } else if (arg == "--script") {
      if (!value(text)) return result;
      o.script = text;
    } else if (arg == "--state-out") {
      if (!value(text)) return result;
      o.stateOut = text;
    } else if (arg == "--data-dir") {
      if (!value(text)) return result;
      // An empty folder name would put the save file in whatever folder the game started in.
      if (text.empty()) {
        result.error = "--data-dir needs a folder; it was given an empty name";
        return result;
      }
      o.dataDir = text;
    } else if (arg == "--assets-dir") {
      if (!value(text)) return result;
      // An empty name would read the game's files from whatever folder it started in.
      if (text.empty()) {
        result.error = "--assets-dir needs a folder; it was given an empty name";
        return result;
      }
      o.assetsDir = text;
    } else if (arg == "--dev-delay-asset") {
      if (!value(text)) return result;
      AssetDelay delay;
      if (!ParseAssetDelay(text, delay)) {
        result.error = "--dev-delay-asset needs KEY=SECONDS, with 0 to 3600 seconds, not " +
                       engine::QuoteForMessage(text);
        return result;
      }
      o.assetDelays.push_back(std::move(delay));
    } else if (arg == "--dev-fail-asset") {
      if (!value(text)) return result;
      if (text.empty()) {
        result.error = "--dev-fail-asset needs an asset key; it was given an empty one";
        return result;
      }
      o.assetFailures.push_back(text);
    } else if (arg == "--dev-fail-save") {
      if (!value(text)) return result;
      if (text == "read") {
        o.saveFault = SaveFault::Read;
      } else if (text == "write") {
        o.saveFault = SaveFault::Write;
      } else {
        result.error = "--dev-fail-save needs read or write, not " + engine::QuoteForMessage(text);
        return result;
      }
    } else if (arg == "--audio-out") {
      if (!value(text)) return result;
      o.audioOut = text;
    } else if (arg == "--fullscreen") {
      o.fullscreen = true;
    } else if (arg == "--screenshot") {
      if (!value(text)) return result;
      o.screenshot = text;
    } else if (arg == "--bench-frames") {
      if (!value(text)) return result;
      if (!ParseCount(text, o.benchFrames) || o.benchFrames == 0) {
        result.error = "--bench-frames needs a whole number of frames above 0, not " +
                       engine::QuoteForMessage(text);
        return result;
      }
    } else {
      result.error = "unknown option " + engine::QuoteForMessage(arg);
      return result;
    }
  }
  if (o.level && o.story) {
    result.error = "--level and --story each choose where the run starts; give one of them";
    return result;
  }
  if (o.creator && !o.development) {
    result.error = "--creator opens the level creator, a development tool; add --dev";
    return result;
  }
  if (o.creator && (o.level || o.story)) {
    result.error = "--creator, --level and --story each choose where the run starts; give one";
    return result;
  }
  if (o.slot && !o.level) {
    result.error = "--slot names where a --level run records its wins; add --level";
    return result;
  }
  if (o.audioOut && !o.headless) {
    result.error = "--audio-out records a run without a window; add --headless";
    return result;
  }
  if (o.headless && (o.screenshot || o.benchFrames > 0 || o.fullscreen)) {
    result.error = "--screenshot, --bench-frames and --fullscreen need a window; drop --headless";
  }
  return result;
}

std::string UsageText() {
  return "usage: brackenfold [options]\n"
         "  --headless          run without a window\n"
         "  --frames N          quit after N frames\n"
         "  --level N           start the puzzle at global level N (0 to 59), skipping the menus\n"
         "  --story D           start with the story of difficulty D (0 to 4), then its first "
         "level\n"
         "  --slot K            with --level: record the run's wins in save slot K (0 to 2)\n"
         "  --size WxH          the screen size in pixels (1280x720)\n"
         "  --script FILE       replay the timed input in FILE (see docs/automation.md)\n"
         "  --state-out FILE    write a JSON state dump when the run ends\n"
         "  --audio-out FILE    with --headless: write what the run played as a WAV file\n"
         "  --data-dir DIR      keep the save file in DIR instead of the user's data folder\n"
         "  --assets-dir DIR    read the shipped assets from DIR\n"
         "  --fullscreen        start fullscreen (F11 switches)\n"
         "  --screenshot FILE   write a PNG of the last frame when the run ends\n"
         "  --bench-frames N    time N frames of the scene and N empty ones, print the figures\n"
         "  --dev               development mode: write diagnostic lines; F9 opens the level "
         "creator\n"
         "  --creator           with --dev: start in the level creator\n"
         "  --dev-delay-asset KEY=SECONDS  the asset KEY loads SECONDS late (repeatable)\n"
         "  --dev-fail-asset KEY           the asset KEY fails to load (repeatable)\n"
         "  --dev-fail-save read|write     every read or every write of the save file fails\n"
         "  --help              show this text\n";
}

}  // namespace app
