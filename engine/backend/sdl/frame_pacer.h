#pragma once
// How long the loop waits after a frame to meet the target frame rate. Deadlines
// are kept in absolute time, one period apart, so the time a frame spent drawing
// and swapping counts against its period; a frame whose swap already waited for
// the display at the rate asked for waits no more. A frame that ends late starts
// the count afresh instead of rushing the next ones to catch up. Until a first
// picture has been shown no frame waits, so the window is never blank for longer
// than it takes to draw.

namespace engine {

class FramePacer {
 public:
  // vsync: swaps wait for the display, which refreshes refreshRate times a second
  // (0 when not known).
  void SetDisplay(bool vsync, double refreshRate) {
    vsync_ = vsync;
    refreshRate_ = refreshRate;
  }
  [[nodiscard]] bool Vsync() const { return vsync_; }

  // Seconds to wait after the frame that ended at `now` (seconds on any steady
  // clock). presented: the frame swapped buffers. A target of 0 or less means no
  // waiting.
  [[nodiscard]] double WaitAfterFrame(double now, int targetFrameRate, bool presented);

 private:
  bool vsync_ = false;
  double refreshRate_ = 0.0;
  bool shownOnce_ = false;
  bool hasDeadline_ = false;
  double deadline_ = 0.0;
};

}  // namespace engine
