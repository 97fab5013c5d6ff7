/*
 * Splits text into sequences: the lead byte sets the length and the second byte's range, and the
 * two whole-text functions advance by the returned length, which is at least 1, so their loops
 * end.
 */
#include "engine/core/utf8_text.h"

namespace engine {

Utf8Sequence NextUtf8Sequence(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return {1, true};
  std::size_t length = 0;
  unsigned char least = 0x80;  // the second byte's range, narrowed against overlong forms
  unsigned char most = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    // E0 9F BF would spell U+07FF, which fits in two bytes.
    if (lead == 0xE0) least = 0xA0;
    if (lead == 0xED) most = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) least = 0x90;
    if (lead == 0xF4) most = 0x8F;  // nothing past U+10FFFF
  } else {
    return {1, false};
  }
  std::size_t at = 1;
  for (; at < length && at < text.size(); ++at) {
    const unsigned char low = at == 1 ? least : 0x80;
    const unsigned char high = at == 1 ? most : 0xBF;
    // The byte that does not fit is left uncounted and starts the next sequence: E2 82 41 gives
    // length 2, and the 41 survives as "A".
    if (byte(at) < low || byte(at) > high) return {at, false};
  }
  // Text that ends too soon stops the loop short: E2 82 alone gives {2, false}.
  return {at, at == length};
}

bool IsValidUtf8(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const Utf8Sequence sequence = NextUtf8Sequence(text.substr(at));
    if (!sequence.wellFormed) return false;
    at += sequence.length;
  }
  return true;
}

std::string ReplaceInvalidUtf8(std::string_view text) {
  std::string out;
  // Only a first guess, since one bad byte becomes three.
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const Utf8Sequence sequence = NextUtf8Sequence(text.substr(at));
    if (sequence.wellFormed) {
      out.append(text.substr(at, sequence.length));
    } else {
      out.append(kReplacementCharacter);
    }
    at += sequence.length;
  }
  return out;
}

}  // namespace engine
