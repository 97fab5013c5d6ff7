/*
 * Describes the running machine from the engine's application data and decides, by searching the
 * system's name for a few words, whether it counts as a Chromebook-like computer.
 */
#include "game/input/system_description.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

#include "engine/platform/application.h"

namespace game {

SystemDescription SystemDescription::OfThisMachine() {
  return {engine::Application::OperatingSystem(), engine::Application::IsMobilePlatform()};
}

bool IsChromebookLike(const SystemDescription& system) {
  if (system.mobile) return false;
  std::string lower = system.operatingSystem;
  // Taking unsigned char matters: std::tolower is undefined for negative values, which a plain
  // char may hold.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  constexpr std::array<std::string_view, 4> kWords = {"other", "chrome", "android", "unknown"};
  return std::any_of(kWords.begin(), kWords.end(), [&lower](std::string_view word) {
    return lower.find(word) != std::string::npos;
  });
}

}  // namespace game
