#pragma once
// Names in input definitions and bindings are matched the way designers expect:
// "<Touchscreen>/Press" and "<touchscreen>/press" name the same control.

#include <cctype>
#include <string_view>

namespace engine {

[[nodiscard]] inline bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

}  // namespace engine
