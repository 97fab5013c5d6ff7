/*
 * Reads text as a float independently of the user's locale. Where the library has std::from_chars
 * for floating point it does the work; elsewhere a check of the grammar comes first and a stream
 * in the classic locale then converts. Both ways must use up the whole text, and both end in the
 * same test for a finite value. The output is written only on success.
 */
#include "app/decimal_text.h"

#include <charconv>
#include <cmath>

#if !(defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L)
#include <cctype>
#include <locale>
#include <sstream>
#include <string>
#endif

namespace app {
namespace {

#if !(defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L)
// Returns the index after a run of digits, or the given index when there is none, which is how
// IsDecimal notices an empty run.
std::size_t SkipDigits(std::string_view text, std::size_t at) {
  while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) ++at;
  return at;
}

// The shape std::from_chars accepts in its general format: -?(d+(.d*)?|.d+)([eE][+-]?d+)?
bool IsDecimal(std::string_view text) {
  std::size_t at = (!text.empty() && text[0] == '-') ? 1 : 0;
  const std::size_t whole = SkipDigits(text, at);
  bool digits = whole > at;
  at = whole;
  if (at < text.size() && text[at] == '.') {
    const std::size_t fraction = SkipDigits(text, at + 1);
    // Digits on one side of the point are enough: "5." and ".5" pass, "." does not.
    digits = digits || fraction > at + 1;
    at = fraction;
  }
  if (!digits) return false;
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    std::size_t exponent = at + 1;
    if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) ++exponent;
    at = SkipDigits(text, exponent);
    // "3e" and "3e+" have no exponent digits.
    if (at == exponent) return false;
  }
  return at == text.size();
}
#endif

}  // namespace

bool ParseDecimalFloat(std::string_view text, float& out) {
  float value = 0.0f;
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc{} || ptr != end) return false;
#else
  // The stream alone would skip leading spaces and take a plus sign.
  if (!IsDecimal(text)) return false;
  // The classic locale, so that the decimal point is '.' whatever the user's is.
  std::istringstream in{std::string(text)};
  in.imbue(std::locale::classic());
  in >> value;
  if (in.fail() || in.peek() != std::char_traits<char>::eof()) return false;
#endif
  // std::from_chars also reads "inf" and "nan"; they are refused here.
  if (!std::isfinite(value)) return false;
  out = value;
  return true;
}

}  // namespace app
