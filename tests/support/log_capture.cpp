/*
 * Swaps the global log sink for one that stores lines, and puts the old one back on destruction;
 * nested captures must therefore end in reverse order.
 */
#include "tests/support/log_capture.h"

#include <algorithm>

namespace testing_support {

LogCapture::LogCapture() {
  // The sink holds this, so the object must stay where it was built.
  previous_ = engine::Log::SetSink([this](engine::LogLevel level, std::string_view text) {
    lines_.push_back({level, std::string(text)});
  });
}

LogCapture::~LogCapture() { engine::Log::SetSink(std::move(previous_)); }

std::size_t LogCapture::Count(engine::LogLevel level) const {
  return static_cast<std::size_t>(std::count_if(
      lines_.begin(), lines_.end(), [level](const Line& l) { return l.level == level; }));
}

bool LogCapture::Contains(std::string_view fragment) const {
  return std::any_of(lines_.begin(), lines_.end(), [fragment](const Line& l) {
    return l.text.find(fragment) != std::string::npos;
  });
}

}  // namespace testing_support
