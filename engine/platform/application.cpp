/*
 * Reads the mode, system and language from the environment, uname and /etc/os-release at each
 * call, without caching; an explicit development mode setting outranks the environment.
 */
#include "engine/platform/application.h"

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sys/utsname.h>

#include "engine/platform/system_language.h"

namespace engine {
namespace {

// Empty until SetDevelopmentMode is called, so an explicit false differs from no setting and still
// beats the variable.
std::optional<bool>& DevelopmentOverride() {
  static std::optional<bool> value;
  return value;
}

std::string DistributionName() {
  std::ifstream release("/etc/os-release");
  std::string line;
  while (std::getline(release, line)) {
    if (line.starts_with("PRETTY_NAME=")) {
      // 12 is the length of PRETTY_NAME= itself.
      std::string value = line.substr(12);
      // The size check keeps a lone quote from counting as both ends, where size() - 2 would wrap
      // around.
      if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
      return value;
    }
  }
  // A file that cannot be opened also ends here, and OperatingSystem then omits the brackets.
  return {};
}

}  // namespace

bool Application::IsDevelopmentMode() {
  if (DevelopmentOverride()) return *DevelopmentOverride();
  const char* value = std::getenv("BRACKENFOLD_DEV");
  // Any text other than 0 turns the mode on, even the word false.
  return value && *value && std::string_view(value) != "0";
}

void Application::SetDevelopmentMode(bool on) { DevelopmentOverride() = on; }

std::string Application::OperatingSystem() {
  utsname info{};
  std::string description;
  if (uname(&info) == 0) {
    description = std::string(info.sysname) + " " + info.release + " " + info.machine;
  } else {
    description = "Unknown system";
  }
  const std::string distribution = DistributionName();
  if (!distribution.empty()) description += " (" + distribution + ")";
  return description;
}

std::string Application::Version() { return BRACKENFOLD_VERSION; }

int Application::SystemLanguage() { return static_cast<int>(LanguageFromEnvironment()); }

}  // namespace engine
