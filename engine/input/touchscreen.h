#pragma once
// The touchscreen as the game sees it in one frame: the touches with their phase,
// position, movement and start, and the primary touch that pointer-style code
// follows. Positions are screen pixels with y growing upwards.

#include <cstddef>
#include <optional>
#include <vector>

#include "engine/core/math.h"

namespace engine {

enum class TouchPhase { None, Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int touchId = 0;
  TouchPhase phase = TouchPhase::None;
  Vector2 position;
  Vector2 delta;  // movement since the previous frame
  Vector2 startPosition;

  [[nodiscard]] bool IsInProgress() const {
    return phase == TouchPhase::Began || phase == TouchPhase::Moved ||
           phase == TouchPhase::Stationary;
  }
};

class Touchscreen {
 public:
  // More fingers than this are not tracked; no screen the app runs on reports more.
  static constexpr std::size_t kMaxTouches = 10;

  // In the order they began. A touch that ended or was cancelled stays listed, with
  // that phase, for the frame in which it did so that readers see every release.
  [[nodiscard]] const std::vector<Touch>& ActiveTouches() const { return touches_; }
  [[nodiscard]] const Touch* FindTouch(int touchId) const;
  // The touch that began while no other was in progress. Once it is gone its phase
  // reads None and it keeps its last position, so a release can still be placed.
  [[nodiscard]] const Touch& PrimaryTouch() const { return primary_; }
  // True while any touch is in progress.
  [[nodiscard]] bool IsPressed() const;

 private:
  friend class InputSystem;

  // A touch changes phase at most once per frame; an event that would change it
  // twice waits for the next frame, so that a tap shorter than a frame is still seen
  // as a press in one frame and a release in the next.
  enum class Outcome { Applied, Deferred, Ignored };

  void BeginFrame();
  Outcome Down(int touchId, Vector2 position, bool multiTouch);
  Outcome Move(int touchId, Vector2 position);
  Outcome End(int touchId, std::optional<Vector2> position, TouchPhase phase);
  // Used when multi-touch is switched off while several fingers are down.
  void CancelAllButFirst();
  void Cancel(int touchId);

  Touch* Find(int touchId);
  [[nodiscard]] bool IsIgnored(int touchId) const;
  void Forget(int touchId);
  void SyncPrimary(const Touch& touch);

  std::vector<Touch> touches_;
  Touch primary_;
  bool primaryLive_ = false;
  // Fingers refused (multi-touch off, or too many); their later events are dropped
  // without a word until they lift.
  std::vector<int> ignoredIds_;
};

}  // namespace engine
