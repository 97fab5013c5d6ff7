#pragma once
// Ends a headless run as a windowed one ends (SDL turns SIGINT and SIGTERM into a
// quit event there, and the window backend catches SIGHUP): the signal is noted,
// the run stops before its next frame and writes its end-of-run files. While one
// is alive, SIGINT, SIGTERM and SIGHUP are caught, except those the run was
// started with ignored (nohup), which stay ignored; the old handlers come back
// when it goes.

#include <array>
#include <csignal>
#include <signal.h>

namespace app {

class StopSignals {
 public:
  StopSignals();
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  // Whether one of the signals came since this was made.
  [[nodiscard]] static bool Received();

 private:
  static constexpr std::array<int, 3> kSignals = {SIGINT, SIGTERM, SIGHUP};
  std::array<struct sigaction, 3> before_{};
  std::array<bool, 3> caught_{};
};

}  // namespace app
