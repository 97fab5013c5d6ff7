#pragma once
// Text from outside the program (script tokens, option values, file names) as it
// is shown inside a message: in double quotes, with control bytes, quotes and bytes
// that are not UTF-8 escaped, so that a NUL cannot cut a line short and junk is
// not echoed raw; a long text is cut, with its length in bytes after it.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Longer texts are cut to about this many of their bytes.
inline constexpr std::size_t kMostQuotedBytes = 120;

// "abc" as "\"abc\""; a 4096-byte token as "\"abc…\" (4096 bytes)".
[[nodiscard]] std::string QuoteForMessage(std::string_view text);

// The same escapes of control bytes and bytes that are not UTF-8, for a text that
// a message carries bare inside its own words (a parser's report that echoes what
// it read): no quotes are added or escaped, and nothing is cut.
[[nodiscard]] std::string EscapeForMessage(std::string_view text);

}  // namespace engine
