#include "app/app_options.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>
#include <string_view>
#include <type_traits>

#include "engine/core/quoted_text.h"

#include "app/decimal_text.h"

namespace app {
namespace {

// The whole text must be one decimal number of 0 or more: "12x" stops short of the end, "-5" fails
// the sign test, and an empty or overflowing text sets ec. The number can reach `out` even when
// the answer is false, as 12 does for "12x", so callers use `out` only after true.
bool ParseCount(const std::string& text, std::int64_t& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc{} && ptr == end && out >= 0;
}

// WIDTHxHEIGHT, each side from `least` to `most` pixels.
bool ParseSize(const std::string& text, std::int64_t least, std::int64_t most, int& width,
               int& height) {
  const std::size_t x = text.find('x');
  if (x == std::string::npos) return false;
  std::int64_t w = 0;
  std::int64_t h = 0;
  if (!ParseCount(text.substr(0, x), w) || !ParseCount(text.substr(x + 1), h)) return false;
  if (w < least || h < least || w > most || h > most) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

// KEY=SECONDS, with a key that is not empty and a finite number of seconds from 0
// to `most`.
bool ParseAssetDelay(const std::string& text, std::int64_t most, AssetDelay& out) {
  const std::size_t equals = text.rfind('=');
  if (equals == std::string::npos || equals == 0) return false;
  const std::string seconds = text.substr(equals + 1);
  float value = 0.0f;
  if (!ParseDecimalFloat(seconds, value) || !(value >= 0.0f && value <= static_cast<float>(most)))
    return false;
  out = {text.substr(0, equals), value};
  return true;
}

// One option of the command line: its name, its argument (none for a switch),
// the range of a number, its line in the usage, what the error says it needs,
// and the reader that takes its value into the options.
struct OptionRow {
  std::string_view name;
  std::string_view argument;
  std::int64_t low;
  std::int64_t high;
  std::string_view help;  // empty: not listed in the usage
  std::string_view needs;
  bool showsValue;  // the error quotes the refused value
  bool (*read)(const OptionRow& row, const std::string& text, AppOptions& options);
};

std::string FlagText(const OptionRow& row) {
  return row.argument.empty() ? std::string(row.name)
                              : std::string(row.name) + " " + std::string(row.argument);
}

template <bool AppOptions::*Field>
bool SetSwitch(const OptionRow& /*row*/, const std::string& /*text*/, AppOptions& o) {
  o.*Field = true;
  return true;
}

// A whole number within the row's range, into a count or an optional number.
template <auto Field>
bool ReadNumber(const OptionRow& row, const std::string& text, AppOptions& o) {
  std::int64_t number = 0;
  if (!ParseCount(text, number) || number < row.low || number > row.high) return false;
  using Target = std::remove_reference_t<decltype(o.*Field)>;
  if constexpr (std::is_same_v<Target, std::int64_t>)
    o.*Field = number;
  else
    o.*Field = static_cast<int>(number);
  return true;
}

template <std::optional<std::string> AppOptions::*Field>
bool ReadText(const OptionRow& /*row*/, const std::string& text, AppOptions& o) {
  o.*Field = text;
  return true;
}

// An empty folder name would put the save file in, or read the game's files
// from, whatever folder the game started in.
template <std::optional<std::string> AppOptions::*Field>
bool ReadFolder(const OptionRow& /*row*/, const std::string& text, AppOptions& o) {
  if (text.empty()) return false;
  o.*Field = text;
  return true;
}

bool ReadSize(const OptionRow& row, const std::string& text, AppOptions& o) {
  return ParseSize(text, row.low, row.high, o.width, o.height);
}

bool ReadAssetDelay(const OptionRow& row, const std::string& text, AppOptions& o) {
  AssetDelay delay;
  if (!ParseAssetDelay(text, row.high, delay)) return false;
  o.assetDelays.push_back(std::move(delay));
  return true;
}

bool ReadAssetFailure(const OptionRow& /*row*/, const std::string& text, AppOptions& o) {
  if (text.empty()) return false;
  o.assetFailures.push_back(text);
  return true;
}

bool ReadSaveFault(const OptionRow& /*row*/, const std::string& text, AppOptions& o) {
  if (text == "read")
    o.saveFault = SaveFault::Read;
  else if (text == "write")
    o.saveFault = SaveFault::Write;
  else
    return false;
  return true;
}

constexpr std::int64_t kNoLimit = std::numeric_limits<std::int64_t>::max();

// Every option, in the order the usage lists them. A row with no argument is a
// switch; the others take the next word, and a value that the row's reader
// refuses gets "NAME needs NEEDS", with the value after it when `showsValue`.
constexpr std::array kOptions = {
    OptionRow{"--headless", "", 0, 0, "run without a window", "", false,
              SetSwitch<&AppOptions::headless>},
    OptionRow{"--frames", "N", 0, kNoLimit, "quit after N frames", "a whole number of frames", true,
              ReadNumber<&AppOptions::frames>},
    OptionRow{"--level", "N", 0, 59,
              "start the puzzle at global level N (0 to 59), skipping the menus",
              "a level number from 0 to 59", true, ReadNumber<&AppOptions::level>},
    OptionRow{"--story", "D", 0, 4,
              "start with the story of difficulty D (0 to 4), then its first level",
              "a difficulty from 0 to 4", true, ReadNumber<&AppOptions::story>},
    OptionRow{"--slot", "K", 0, 2, "with --level: record the run's wins in save slot K (0 to 2)",
              "a save slot from 0 to 2", true, ReadNumber<&AppOptions::slot>},
    OptionRow{"--size", "WxH", 16, 16384, "the screen size in pixels (1280x720)",
              "WIDTHxHEIGHT in pixels, such as 1280x720", true, ReadSize},
    OptionRow{"--script", "FILE", 0, 0, "replay the timed input in FILE (see docs/automation.md)",
              "", true, ReadText<&AppOptions::script>},
    OptionRow{"--state-out", "FILE", 0, 0, "write a JSON state dump when the run ends", "", true,
              ReadText<&AppOptions::stateOut>},
    OptionRow{"--audio-out", "FILE", 0, 0,
              "with --headless: write what the run played as a WAV file", "", true,
              ReadText<&AppOptions::audioOut>},
    OptionRow{"--data-dir", "DIR", 0, 0,
              "keep the save file in DIR instead of the user's data folder",
              "a folder; it was given an empty name", false, ReadFolder<&AppOptions::dataDir>},
    OptionRow{"--assets-dir", "DIR", 0, 0, "read the shipped assets from DIR",
              "a folder; it was given an empty name", false, ReadFolder<&AppOptions::assetsDir>},
    OptionRow{"--fullscreen", "", 0, 0, "start fullscreen (F11 switches)", "", false,
              SetSwitch<&AppOptions::fullscreen>},
    OptionRow{"--screenshot", "FILE", 0, 0, "write a PNG of the last frame when the run ends", "",
              true, ReadText<&AppOptions::screenshot>},
    OptionRow{"--bench-frames", "N", 1, kNoLimit,
              "time N frames of the scene and N empty ones, print the figures",
              "a whole number of frames above 0", true, ReadNumber<&AppOptions::benchFrames>},
    OptionRow{"--dev", "", 0, 0,
              "development mode: write diagnostic lines; F9 opens the level creator", "", false,
              SetSwitch<&AppOptions::development>},
    OptionRow{"--creator", "", 0, 0, "with --dev: start in the level creator", "", false,
              SetSwitch<&AppOptions::creator>},
    OptionRow{"--dev-delay-asset", "KEY=SECONDS", 0, 3600,
              "the asset KEY loads SECONDS late (repeatable)",
              "KEY=SECONDS, with 0 to 3600 seconds", true, ReadAssetDelay},
    OptionRow{"--dev-fail-asset", "KEY", 0, 0, "the asset KEY fails to load (repeatable)",
              "an asset key; it was given an empty one", false, ReadAssetFailure},
    OptionRow{"--dev-fail-save", "read|write", 0, 0,
              "every read or every write of the save file fails", "read or write", true,
              ReadSaveFault},
    OptionRow{"--help", "", 0, 0, "show this text", "", false, SetSwitch<&AppOptions::showHelp>},
    OptionRow{"-h", "", 0, 0, "", "", false, SetSwitch<&AppOptions::showHelp>},
};

const OptionRow* FindOption(std::string_view name) {
  for (const OptionRow& row : kOptions)
    if (row.name == name) return &row;
  return nullptr;
}

// The error of an option whose value its row refuses.
std::string RefusedValue(const OptionRow& row, const std::string& text) {
  std::string error = std::string(row.name) + " needs " + std::string(row.needs);
  if (row.showsValue) error += ", not " + engine::QuoteForMessage(text);
  return error;
}

// The options that only go together, or not at all; empty when they fit.
std::string CheckCombination(const AppOptions& o) {
  if (o.level && o.story)
    return "--level and --story each choose where the run starts; give one of them";
  if (o.creator && !o.development)
    return "--creator opens the level creator, a development tool; add --dev";
  if (o.creator && (o.level || o.story))
    return "--creator, --level and --story each choose where the run starts; give one";
  if (o.slot && !o.level) return "--slot names where a --level run records its wins; add --level";
  if (o.audioOut && !o.headless)
    return "--audio-out records a run without a window; add --headless";
  if (o.headless && (o.screenshot || o.benchFrames > 0 || o.fullscreen))
    return "--screenshot, --bench-frames and --fullscreen need a window; drop --headless";
  return {};
}

}  // namespace

ParseResult ParseOptions(const std::vector<std::string>& args) {
  ParseResult result;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const OptionRow* row = FindOption(args[i]);
    if (!row) {
      result.error = "unknown option " + engine::QuoteForMessage(args[i]);
      return result;
    }
    const bool takesValue = !row->argument.empty();
    if (takesValue && i + 1 >= args.size()) {
      result.error = args[i] + " needs a value";
      return result;
    }
    const std::string& text = takesValue ? args[++i] : args[i];
    if (!row->read(*row, text, result.options)) {
      result.error = RefusedValue(*row, text);
      return result;
    }
  }
  result.error = CheckCombination(result.options);
  return result;
}

std::string UsageText() {
  // Names with their argument line up in one column; the few too wide for it
  // line up in one of their own, as wide as the widest.
  constexpr std::size_t kColumn = 18;
  std::size_t widest = 0;
  for (const OptionRow& row : kOptions) widest = std::max(widest, FlagText(row).size());
  std::string usage = "usage: brackenfold [options]\n";
  for (const OptionRow& row : kOptions) {
    if (row.help.empty()) continue;
    const std::string flag = FlagText(row);
    const std::size_t column = flag.size() > kColumn ? widest : kColumn;
    usage +=
        "  " + flag + std::string(column - flag.size(), ' ') + "  " + std::string(row.help) + "\n";
  }
  return usage;
}

}  // namespace app
