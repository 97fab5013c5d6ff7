/*
 * Wraps text in quotes for a message, escaping quotes, backslashes, control characters and
 * malformed UTF-8 while copying well-formed sequences unchanged. Long input is cut, then marked
 * with an ellipsis and its full byte count.
 */
#include "engine/core/quoted_text.h"

namespace engine {
namespace {

// The length of the well-formed UTF-8 sequence at the start of `text`, or 0.
std::size_t Utf8SequenceLength(std::string_view text) {
  // Plain char may be signed, which would make bytes from 0x80 up negative and break the range
  // checks. Reading byte(0) requires non-empty text.
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  std::size_t length = 0;
  unsigned char least = 0x80;  // the second byte's range, narrowed against overlong forms
  unsigned char most = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) least = 0xA0;
    if (lead == 0xED) most = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) least = 0x90;
    if (lead == 0xF4) most = 0x8F;
  } else {
    return 0;
  }
  // The length test comes first, so a sequence cut off by the end of the text is never read past
  // it.
  if (text.size() < length || byte(1) < least || byte(1) > most) return 0;
  for (std::size_t i = 2; i < length; ++i)
    if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
  // C1 controls (U+0080 to U+009F) are controls all the same.
  if (lead == 0xC2 && byte(1) <= 0x9F) return 0;
  return length;
}

// Writes two digits even for small values: byte 7 becomes \x07.
void AppendHexByte(std::string& out, unsigned char byte) {
  constexpr char kDigits[] = "0123456789abcdef";
  out += "\\x";
  out += kDigits[byte >> 4];
  out += kDigits[byte & 0xF];
}

}  // namespace

std::string QuoteForMessage(std::string_view text) {
  std::string out = "\"";
  std::size_t at = 0;
  // The limit counts input bytes and is tested only between characters, so a multi-byte sequence
  // starting just below it is still copied whole.
  while (at < text.size() && at < kMostQuotedBytes) {
    const char c = text[at];
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x80) {
      const std::size_t length = Utf8SequenceLength(text.substr(at));
      // Only one byte is escaped before trying again, so a valid character right after a broken
      // one survives. The bytes C0 AF become \xc0\xaf.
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
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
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
  out += '"';
  if (at < text.size()) {
    // The ellipsis goes before the closing quote, the byte count after it.
    out.insert(out.size() - 1, "…");
    out += " (" + std::to_string(text.size()) + " bytes)";
  }
  return out;
}

}  // namespace engine
