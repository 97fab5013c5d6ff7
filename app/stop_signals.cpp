/*
 * Installs a flag-setting handler for each listed signal still at its default action, and restores
 * the replaced handlers on destruction.
 */
#include "app/stop_signals.h"

namespace app {
namespace {

volatile std::sig_atomic_t stopReceived = 0;

void NoteStop(int) { stopReceived = 1; }

}  // namespace

StopSignals::StopSignals() {
  // Cleared before the handlers go in, so a signal that arrives during the loop still counts.
  stopReceived = 0;
  for (std::size_t i = 0; i < kSignals.size(); ++i) {
    struct sigaction now {};
    if (::sigaction(kSignals[i], nullptr, &now) != 0 || now.sa_handler != SIG_DFL) continue;
    struct sigaction action {};
    action.sa_handler = &NoteStop;
    sigemptyset(&action.sa_mask);
    caught_[i] = ::sigaction(kSignals[i], &action, &before_[i]) == 0;
  }
}

StopSignals::~StopSignals() {
  for (std::size_t i = 0; i < kSignals.size(); ++i) {
    if (caught_[i]) ::sigaction(kSignals[i], &before_[i], nullptr);
  }
}

bool StopSignals::Received() { return stopReceived != 0; }

}  // namespace app
