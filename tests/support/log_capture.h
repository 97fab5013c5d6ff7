#pragma once
// Collects log lines while it lives, so that a test can check what was written.

#include <string>
#include <vector>

#include "engine/core/log.h"

namespace testing_support {

class LogCapture {
 public:
  struct Line {
    engine::LogLevel level;
    std::string text;
  };

  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  [[nodiscard]] const std::vector<Line>& Lines() const { return lines_; }
  [[nodiscard]] std::size_t Count(engine::LogLevel level) const;
  [[nodiscard]] bool Contains(std::string_view fragment) const;
  void Clear() { lines_.clear(); }

 private:
  std::vector<Line> lines_;
  engine::Log::Sink previous_;
};

}  // namespace testing_support
