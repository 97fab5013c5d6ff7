#include "app/app_options.h"

#include <charconv>

namespace app {
namespace {

bool ParseCount(const std::string& text, std::int64_t& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc{} && ptr == end && out >= 0;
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
    } else if (arg == "--help" || arg == "-h") {
      o.showHelp = true;
    } else if (arg == "--frames") {
      if (!value(text)) return result;
      if (!ParseCount(text, o.frames)) {
        result.error = "--frames needs a whole number of frames, not '" + text + "'";
        return result;
      }
    } else if (arg == "--data-dir") {
      if (!value(text)) return result;
      o.dataDir = text;
    } else if (arg == "--assets-dir") {
      if (!value(text)) return result;
      o.assetsDir = text;
    } else if (arg == "--fullscreen") {
      o.fullscreen = true;
    } else if (arg == "--screenshot") {
      if (!value(text)) return result;
      o.screenshot = text;
    } else if (arg == "--bench-frames") {
      if (!value(text)) return result;
      if (!ParseCount(text, o.benchFrames) || o.benchFrames == 0) {
        result.error = "--bench-frames needs a whole number of frames above 0, not '" + text + "'";
        return result;
      }
    } else {
      result.error = "unknown option '" + arg + "'";
      return result;
    }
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
         "  --data-dir DIR      keep the save file in DIR instead of the user's data folder\n"
         "  --assets-dir DIR    read the shipped assets from DIR\n"
         "  --fullscreen        start fullscreen (F11 switches)\n"
         "  --screenshot FILE   write a PNG of the last frame when the run ends\n"
         "  --bench-frames N    time N frames of the scene and N empty ones, print the figures\n"
         "  --dev               development mode: write diagnostic lines\n"
         "  --help              show this text\n";
}

}  // namespace app
