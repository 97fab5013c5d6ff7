#include "engine/core/quoted_text.h"

#include "engine/core/utf8_text.h"

namespace engine {
namespace {

// The length of the well-formed, printable UTF-8 character at the start of
// `text`, or 0. C1 controls (U+0080 to U+009F) are controls all the same.
std::size_t PrintableSequenceLength(std::string_view text) {
  const Utf8Sequence sequence = NextUtf8Sequence(text);
  if (!sequence.wellFormed) return 0;
  if (static_cast<unsigned char>(text[0]) == 0xC2 && static_cast<unsigned char>(text[1]) <= 0x9F)
    return 0;
  return sequence.length;
}

// Writes two digits even for small values: byte 7 becomes \x07.
void AppendHexByte(std::string& out, unsigned char byte) {
  constexpr char kDigits[] = "0123456789abcdef";
  out += "\\x";
  out += kDigits[byte >> 4];
  out += kDigits[byte & 0xF];
}

// Appends `text` escaped, up to about `limit` of its bytes (a character is never
// split), and gives the number of bytes taken. Inside quotes, quotes and
// backslashes are escaped too.
std::size_t AppendEscaped(std::string& out, std::string_view text, std::size_t limit,
                          bool inQuotes) {
  std::size_t at = 0;
  while (at < text.size() && at < limit) {
    const char c = text[at];
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x80) {
      const std::size_t length = PrintableSequenceLength(text.substr(at));
      if (length == 0) {
        AppendHexByte(out, byte);
        ++at;
      } else {
        out.append(text.substr(at, length));
        at += length;
      }
      continue;
    }
    switch (c) {
      case '"':
        out += inQuotes ? "\\\"" : "\"";
        break;
      case '\\':
        out += inQuotes ? "\\\\" : "\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (byte < 0x20 || byte == 0x7F) {
          AppendHexByte(out, byte);
        } else {
          out += c;
        }
    }
    ++at;
  }
  return at;
}

}  // namespace

std::string QuoteForMessage(std::string_view text) {
  std::string out = "\"";
  const std::size_t taken = AppendEscaped(out, text, kMostQuotedBytes, /*inQuotes=*/true);
  out += '"';
  if (taken < text.size()) {
    out.insert(out.size() - 1, "…");
    out += " (" + std::to_string(text.size()) + " bytes)";
  }
  return out;
}

std::string EscapeForMessage(std::string_view text) {
  std::string out;
  AppendEscaped(out, text, text.size(), /*inQuotes=*/false);
  return out;
}

}  // namespace engine
