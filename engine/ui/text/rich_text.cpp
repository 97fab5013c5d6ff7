#include "engine/ui/text/rich_text.h"

#include <optional>

namespace engine {

namespace {

constexpr std::uint32_t kReplacement = 0xFFFD;
// Sizes beyond this are a typo, not a wish; the tag is then shown as text.
constexpr float kMaxTagSize = 1000.0f;

// Decodes one code point at `at` and moves past it; a malformed sequence gives
// U+FFFD and moves past its first byte only.
std::uint32_t DecodeUtf8(std::string_view text, std::size_t& at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  int length = 0;
  std::uint32_t value = 0;
  std::uint32_t lowest = 0;
  if (lead < 0x80) {
    ++at;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2, value = lead & 0x1Fu, lowest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, value = lead & 0x0Fu, lowest = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, value = lead & 0x07u, lowest = 0x10000;
  } else {
    ++at;
    return kReplacement;
  }
  if (at + static_cast<std::size_t>(length) > text.size()) {
    ++at;
    return kReplacement;
  }
  for (int i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[at + static_cast<std::size_t>(i)]);
    if ((next & 0xC0) != 0x80) {
      ++at;
      return kReplacement;
    }
    value = (value << 6) | (next & 0x3Fu);
  }
  if (value < lowest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
    ++at;
    return kReplacement;
  }
  at += static_cast<std::size_t>(length);
  return value;
}

// Digits with an optional fraction ("60", "12.5"), nothing else. Written out
// because not every standard library of the web build parses floats.
std::optional<float> DecimalNumber(std::string_view text) {
  double value = 0.0;
  double unit = 1.0;
  bool digits = false;
  bool fraction = false;
  for (const char c : text) {
    if (c == '.' && !fraction) {
      fraction = true;
    } else if (c >= '0' && c <= '9' && value < 1e6) {
      digits = true;
      if (fraction) {
        unit /= 10.0;
        value += (c - '0') * unit;
      } else {
        value = value * 10.0 + (c - '0');
      }
    } else {
      return std::nullopt;
    }
  }
  if (!digits) return std::nullopt;
  return static_cast<float>(value);
}

// The size of a `<size=N>` tag at the start of `text`, and the tag's length.
std::optional<float> OpeningSizeTag(std::string_view text, std::size_t& length) {
  constexpr std::string_view kOpen = "<size=";
  if (!text.starts_with(kOpen)) return std::nullopt;
  const std::size_t close = text.find('>', kOpen.size());
  if (close == std::string_view::npos) return std::nullopt;
  const std::string_view number = text.substr(kOpen.size(), close - kOpen.size());
  const std::optional<float> size = DecimalNumber(number);
  if (!size || !(*size > 0.0f) || *size > kMaxTagSize) return std::nullopt;
  length = close + 1;
  return size;
}

}  // namespace

void ParseRichText(std::string_view text, float baseSize, RichText& out) {
  constexpr std::string_view kClose = "</size>";
  out.codepoints.clear();
  out.runs.clear();
  std::vector<float> open;  // sizes of the tags not yet closed
  float size = baseSize;
  const auto emit = [&](std::uint32_t codepoint) {
    if (out.runs.empty() || out.runs.back().size != size) {
      out.runs.push_back(SizeRun{out.codepoints.size(), out.codepoints.size(), size});
    }
    out.codepoints.push_back(codepoint);
    out.runs.back().end = out.codepoints.size();
  };

  std::size_t at = 0;
  while (at < text.size()) {
    if (text[at] == '<') {
      std::size_t length = 0;
      if (const std::optional<float> tagSize = OpeningSizeTag(text.substr(at), length)) {
        open.push_back(*tagSize);
        size = *tagSize;
        at += length;
        continue;
      }
      if (!open.empty() && text.substr(at).starts_with(kClose)) {
        open.pop_back();
        size = open.empty() ? baseSize : open.back();
        at += kClose.size();
        continue;
      }
    }
    const std::uint32_t codepoint = DecodeUtf8(text, at);
    if (codepoint == '\t') {
      emit(' ');
    } else if (codepoint == '\n' || codepoint >= 0x20) {
      if (codepoint != 0x7F) emit(codepoint);
    }
  }
  out.endSize = size;
}

}  // namespace engine
