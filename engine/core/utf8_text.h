#pragma once
// UTF-8 as it comes from files the program did not write: where one sequence
// ends, and text whose ill-formed bytes are replaced so that it can be shown,
// laid out and written into JSON like any other.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// U+FFFD, which stands in for bytes that are not UTF-8.
inline constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

struct Utf8Sequence {
  std::size_t length = 0;
  bool wellFormed = false;
};

// The sequence at the start of a text that is not empty. A well-formed one is a
// whole character (no overlong forms, no surrogates, nothing past U+10FFFF); an
// ill-formed one is the longest start of a well-formed sequence found there, or
// its first byte alone: the bytes that one U+FFFD replaces.
[[nodiscard]] Utf8Sequence NextUtf8Sequence(std::string_view text);

[[nodiscard]] bool IsValidUtf8(std::string_view text);

// The text with each ill-formed sequence replaced by one U+FFFD.
[[nodiscard]] std::string ReplaceInvalidUtf8(std::string_view text);

}  // namespace engine
