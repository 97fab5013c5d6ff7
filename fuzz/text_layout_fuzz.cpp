// Lays arbitrary label texts out, as damaged translation tables could hand them
// over: bytes that are not UTF-8, broken and nested size tags, no-break spaces
// and line feeds anywhere. Checks that every quad lies on its page, that the
// measured size is a real, non-negative one, that there is a text for every line
// and that a text shrunk to fit stays between its least and its own size.
//
// Input: byte 0 picks the wrap width (0 = none) and bit 7 an outline; the rest
// is the text.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/log.h"
#include "engine/platform/paths.h"
#include "engine/ui/text/text_layouter.h"

namespace {

const engine::TextStyle& Style() {
  static const engine::TextStyle style = [] {
    engine::TextStyle made;
    made.font =
        engine::Font::FromFile(engine::Paths::AssetsPath() / "fonts" / "Andika-Regular.ttf");
    if (!made.font) std::abort();
    made.fontSize = 24.0f;
    made.leastFontSize = 12.0f;
    return made;
  }();
  return style;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
  engine::TextStyle style = Style();
  style.outlineWidth = (data[0] & 0x80) != 0 ? 2.0f : 0.0f;
  const float width = static_cast<float>(data[0] & 0x7F) * 8.0f;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  // A layouter of its own: what the atlases and the word cache hold for one text
  // is the case to check, not the sum over a fuzzer's million texts.
  engine::TextLayouter layouter;
  const engine::TextLayoutResult result = layouter.Layout(style, text, width, 200.0f, 1.5f);

  if (!std::isfinite(result.size.x) || !std::isfinite(result.size.y) || result.size.x < 0.0f ||
      result.size.y < 0.0f) {
    std::abort();
  }
  if (result.lines.size() != static_cast<std::size_t>(result.lineCount) ||
      result.fontSize < style.leastFontSize || result.fontSize > style.fontSize) {
    std::abort();
  }
  for (const engine::GlyphQuad& quad : result.quads) {
    if (!quad.page || quad.uvMin.x < 0.0f || quad.uvMin.y < 0.0f || quad.uvMax.x > 1.0f ||
        quad.uvMax.y > 1.0f || quad.max.x < quad.min.x || quad.max.y < quad.min.y) {
      std::abort();
    }
  }
  return 0;
}
