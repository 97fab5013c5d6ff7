#pragma once
// The one log of the app. Lines go to stderr, or to a sink that tests install to
// read them. Development lines are written only in development mode.

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void Info(std::string_view message);
  static void Warning(std::string_view message);
  static void Error(std::string_view message);
  // A line that only helps while developing; dropped unless development mode is on.
  static void Dev(std::string_view message);

  // Replaces where lines go; an empty sink restores stderr. Returns the previous sink.
  static Sink SetSink(Sink sink);

 private:
  static void Write(LogLevel level, std::string_view message);
};

}  // namespace engine
