/*
 * Maps Key values to the names used in bindings and scripts and back, through one table whose
 * positions are the enumeration's values. KeyFromName scans the table and then tries the aliases,
 * while KeyName indexes it directly, so a key added to one must be added to the other at the same
 * place.
 */
#include "engine/input/keyboard.h"

#include "engine/input/name_match.h"

namespace engine {
namespace {

// In the order of the Key enumeration.
constexpr std::array<std::string_view, kKeyCount> kKeyNames = {
    "space",     "enter",     "escape",  "tab",      "backspace", "leftShift",  "rightShift",
    "leftCtrl",  "rightCtrl", "leftAlt", "rightAlt", "leftArrow", "rightArrow", "upArrow",
    "downArrow", "f1",        "f2",      "f3",       "f4",        "f5",         "f6",
    "f7",        "f8",        "f9",      "f10",      "f11",       "f12",        "a",
    "b",         "c",         "d",       "e",        "f",         "g",          "h",
    "i",         "j",         "k",       "l",        "m",         "n",          "o",
    "p",         "q",         "r",       "s",        "t",         "u",          "v",
    "w",         "x",         "y",       "z",        "digit0",    "digit1",     "digit2",
    "digit3",    "digit4",    "digit5",  "digit6",   "digit7",    "digit8",     "digit9",
};

}  // namespace

std::optional<Key> KeyFromName(std::string_view name) {
  for (std::size_t i = 0; i < kKeyNames.size(); ++i) {
    if (SameNameIgnoringCase(name, kKeyNames[i])) return static_cast<Key>(i);
  }
  // A bare digit is an offset from Digit0, so "7" gives Digit0 + 7, which is Digit7; the ten digit
  // keys must stay consecutive.
  if (name.size() == 1 && name[0] >= '0' && name[0] <= '9')
    return static_cast<Key>(static_cast<std::size_t>(Key::Digit0) +
                            static_cast<std::size_t>(name[0] - '0'));
  if (SameNameIgnoringCase(name, "return")) return Key::Enter;
  return std::nullopt;
}

std::string_view KeyName(Key key) {
  const auto index = static_cast<std::size_t>(key);
  return index < kKeyNames.size() ? kKeyNames[index] : std::string_view{};
}

}  // namespace engine
