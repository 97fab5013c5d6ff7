/*
 * Funnels the log levels through Write, which hands the line to the installed sink or, without
 * one, prints it to stderr. Dev lines go out at Info level, so a sink cannot tell them from Info
 * ones.
 */
#include "engine/core/log.h"

#include <cstdio>

#include "engine/platform/application.h"

namespace engine {
namespace {

// A function-local static is built on first use, so logging works even during the start-up of
// other globals.
Log::Sink& CurrentSink() {
  static Log::Sink sink;
  return sink;
}

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "?";
}

}  // namespace

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

void Log::Dev(std::string_view message) {
  if (Application::IsDevelopmentMode()) Write(LogLevel::Info, message);
}

Log::Sink Log::SetSink(Sink sink) {
  Sink previous = std::move(CurrentSink());
  CurrentSink() = std::move(sink);
  return previous;
}

void Log::Write(LogLevel level, std::string_view message) {
  if (const Sink& sink = CurrentSink()) {
    sink(level, message);
    return;
  }
  // A string_view need not end in a null character, so the length is passed along.
  std::fprintf(stderr, "[%s] %.*s\n", Prefix(level), static_cast<int>(message.size()),
               message.data());
}

}  // namespace engine
