#pragma once
// A label's text as code points with the font size of each stretch. The only
// markup is `<size=N>` ... `</size>` (N in canvas units, nested); anything else
// between angle brackets, and a `</size>` with none open, is shown as written.
// Bytes that are not UTF-8 show as U+FFFD; carriage returns and other control
// characters but the line feed are dropped, and a tab is a space.

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

struct SizeRun {
  std::size_t begin = 0;  // code point indices [begin, end)
  std::size_t end = 0;
  float size = 0.0f;
};

struct RichText {
  std::vector<std::uint32_t> codepoints;
  std::vector<SizeRun> runs;  // cover the text in order; none for an empty text
  // The size in effect at the text's end, for a trailing empty line.
  float endSize = 0.0f;
};

// Fills `out` (reusing its storage); `baseSize` is the size outside any tag.
void ParseRichText(std::string_view text, float baseSize, RichText& out);

}  // namespace engine
