#pragma once
// What the device-family test needs to know of the machine: the engine's
// operating-system description and whether this is a mobile platform. Tests pass
// their own to the global input manager instead of this machine's.

#include <string>

namespace game {

struct SystemDescription {
  std::string operatingSystem;
  bool mobile = false;

  [[nodiscard]] static SystemDescription OfThisMachine();
};

// A computer whose pointer should also act as a touchscreen: never on a mobile
// platform; elsewhere when the description, lower-cased, names "other",
// "chrome", "android" or "unknown".
[[nodiscard]] bool IsChromebookLike(const SystemDescription& system);

}  // namespace game
