#pragma once
// Facts about the running application and the machine it runs on, and the
// request to quit. The app sets them up once from its flags at start.

#include <string>

namespace engine {

class Application {
 public:
  // Development mode is the engine's "editor": extra diagnostic lines are written.
  // It is on with --dev or when BRACKENFOLD_DEV is set to a non-empty value other than 0.
  [[nodiscard]] static bool IsDevelopmentMode();
  static void SetDevelopmentMode(bool on);

  [[nodiscard]] static bool IsMobilePlatform() { return false; }
  // A one-line description such as "Linux 6.1.0 x86_64 (Debian GNU/Linux 12)".
  [[nodiscard]] static std::string OperatingSystem();
  [[nodiscard]] static std::string Version();

  // The system language from the locale, as a language number (see system_language.h).
  [[nodiscard]] static int SystemLanguage();

  static void Quit() { quitRequested_ = true; }
  [[nodiscard]] static bool IsQuitRequested() { return quitRequested_; }

 private:
  static inline bool quitRequested_ = false;
};

}  // namespace engine
