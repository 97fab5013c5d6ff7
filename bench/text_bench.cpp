// Laying out 1,000 glyphs of the French texts (accents, no-break spaces, a size
// run, wrapping and centring) with every glyph already in the atlas: what a
// label costs when its text or its rectangle changes. The goal is below 50 µs.

#include <string>

#include <benchmark/benchmark.h>

#include "engine/assets/file_read.h"
#include "engine/platform/paths.h"
#include "engine/ui/text/text_layouter.h"

namespace {

// The French table's lines, one after another, cut at `glyphs` code points.
std::string FrenchText(std::size_t glyphs) {
  const engine::FileReadResult table = engine::ReadWholeFile(
      engine::Paths::ResourcesPath() / "Translations" / "French.txt", 1u << 20);
  std::string text = "<size=60>Bravo\u00A0!</size>\n";
  std::size_t count = 6 + 2;
  for (std::size_t at = 0; count < glyphs; at = (at + 1) % table.bytes.size()) {
    const char byte = table.bytes[at] == '\n' || table.bytes[at] == '\r' ? ' ' : table.bytes[at];
    text += byte;
    if ((static_cast<unsigned char>(byte) & 0xC0) != 0x80) ++count;
  }
  return text;
}

void BM_LayoutThousandGlyphsWarm(benchmark::State& state) {
  engine::TextStyle style;
  style.font = engine::Font::FromFile(engine::Paths::AssetsPath() / "fonts" / "Andika-Regular.ttf");
  if (!style.font) {
    state.SkipWithError("the font cannot be read");
    return;
  }
  style.fontSize = 48.0f;
  style.horizontal = engine::HorizontalAlignment::Center;
  style.vertical = engine::VerticalAlignment::Middle;
  const std::string text = FrenchText(1000);
  engine::TextLayouter layouter;
  (void)layouter.Layout(style, text, 1600.0f, 900.0f, 1.0f);  // fills the atlas

  std::size_t quads = 0;
  for (auto _ : state) {
    const engine::TextLayoutResult result = layouter.Layout(style, text, 1600.0f, 900.0f, 1.0f);
    quads = result.quads.size();
    benchmark::DoNotOptimize(result.quads.data());
  }
  state.counters["quads"] = static_cast<double>(quads);
  state.counters["atlas_glyphs"] = static_cast<double>(layouter.GlyphCount());
}
BENCHMARK(BM_LayoutThousandGlyphsWarm)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
