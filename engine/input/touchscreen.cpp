/*
 * Carries each touch from Began to its end: Down adds it, Move and End update it, and BeginFrame
 * erases finished touches and settles the rest to Stationary. BeginFrame has to run before a
 * frame's events, because touches still listed as finished make Down defer. Refused fingers wait
 * in ignoredIds_ until a lift or a new press clears them. The primary touch is a copy, so changes
 * to a listed touch are followed by SyncPrimary.
 */
#include "engine/input/touchscreen.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/log.h"

namespace engine {

const Touch* Touchscreen::FindTouch(int touchId) const {
  const auto it = std::find_if(touches_.begin(), touches_.end(),
                               [touchId](const Touch& t) { return t.touchId == touchId; });
  return it == touches_.end() ? nullptr : &*it;
}

Touch* Touchscreen::Find(int touchId) {
  return const_cast<Touch*>(std::as_const(*this).FindTouch(touchId));
}

bool Touchscreen::IsPressed() const {
  return std::any_of(touches_.begin(), touches_.end(),
                     [](const Touch& t) { return t.IsInProgress(); });
}

bool Touchscreen::IsIgnored(int touchId) const {
  return std::find(ignoredIds_.begin(), ignoredIds_.end(), touchId) != ignoredIds_.end();
}

void Touchscreen::Forget(int touchId) { std::erase(ignoredIds_, touchId); }

void Touchscreen::SyncPrimary(const Touch& touch) {
  // The id alone is not enough. If fingers 0 and 1 are down, 0 lifts and later returns while 1 is
  // held, the new 0 must not revive the old primary.
  if (primaryLive_ && primary_.touchId == touch.touchId) primary_ = touch;
}

void Touchscreen::BeginFrame() {
  std::erase_if(touches_, [](const Touch& t) { return !t.IsInProgress(); });
  for (Touch& touch : touches_) {
    touch.phase = TouchPhase::Stationary;
    touch.delta = {};
    SyncPrimary(touch);
  }
  // No remaining finger is promoted; a new primary needs a press with nothing in progress.
  if (primaryLive_ && !FindTouch(primary_.touchId)) {
    primaryLive_ = false;
    primary_.phase = TouchPhase::None;
    primary_.delta = {};
  }
}

Touchscreen::Outcome Touchscreen::Down(int touchId, Vector2 position, bool multiTouch) {
  if (IsIgnored(touchId)) Forget(touchId);  // its lift was never reported; start afresh
  if (Touch* existing = Find(touchId)) {
    // A second entry with the same id would be hidden behind the finished one in lookups.
    if (!existing->IsInProgress()) return Outcome::Deferred;
    Log::Warning("Touch " + std::to_string(touchId) +
                 " went down while already down; taken as a move.");
    return Move(touchId, position);
  }
  if (!multiTouch && !touches_.empty()) {
    if (IsPressed()) {
      ignoredIds_.push_back(touchId);
      return Outcome::Ignored;
    }
    // The other finger lifted earlier in this frame: this one counts from the next.
    return Outcome::Deferred;
  }
  // Touches that finished this frame still count towards the limit.
  if (touches_.size() >= kMaxTouches) {
    Log::Warning("Touch " + std::to_string(touchId) +
                 " is ignored: " + std::to_string(kMaxTouches) + " touches are already tracked.");
    ignoredIds_.push_back(touchId);
    return Outcome::Ignored;
  }
  // Asked before the new touch is added, which would itself count as pressed.
  const bool becomesPrimary = !IsPressed();
  Touch touch{touchId, TouchPhase::Began, position, {}, position};
  touches_.push_back(touch);
  if (becomesPrimary) {
    primary_ = touch;
    primaryLive_ = true;
  }
  return Outcome::Applied;
}

Touchscreen::Outcome Touchscreen::Move(int touchId, Vector2 position) {
  if (IsIgnored(touchId)) return Outcome::Ignored;
  Touch* touch = Find(touchId);
  if (!touch || !touch->IsInProgress()) {
    Log::Warning("Touch " + std::to_string(touchId) +
                 " moved but is not down; the move is ignored.");
    return Outcome::Ignored;
  }
  // Moves add up within a frame: x going 10, 14, 19 gives 4 + 5 = 9.
  touch->delta += position - touch->position;
  touch->position = position;
  if (touch->phase != TouchPhase::Began) touch->phase = TouchPhase::Moved;
  SyncPrimary(*touch);
  return Outcome::Applied;
}

Touchscreen::Outcome Touchscreen::End(int touchId, std::optional<Vector2> position,
                                      TouchPhase phase) {
  if (IsIgnored(touchId)) {
    Forget(touchId);
    return Outcome::Ignored;
  }
  Touch* touch = Find(touchId);
  if (!touch || !touch->IsInProgress()) {
    Log::Warning("Touch " + std::to_string(touchId) +
                 " lifted but is not down; the release is ignored.");
    return Outcome::Ignored;
  }
  // Leaves before the position is applied, so the lift's movement counts when the event is applied
  // later.
  if (touch->phase == TouchPhase::Began) return Outcome::Deferred;
  if (position) {
    touch->delta += *position - touch->position;
    touch->position = *position;
  }
  touch->phase = phase;
  SyncPrimary(*touch);
  return Outcome::Applied;
}

void Touchscreen::CancelAllButFirst() {
  bool keptOne = false;
  for (Touch& touch : touches_) {
    if (!touch.IsInProgress()) continue;
    if (!keptOne) {
      keptOne = true;
      continue;
    }
    touch.phase = TouchPhase::Canceled;
    // The finger is still on the glass, so its later moves and lift must be dropped quietly.
    ignoredIds_.push_back(touch.touchId);
    SyncPrimary(touch);
  }
}

void Touchscreen::Cancel(int touchId) {
  Touch* touch = Find(touchId);
  // Unlike End, this takes effect even on a touch that has just begun.
  if (!touch || !touch->IsInProgress()) return;
  touch->phase = TouchPhase::Canceled;
  SyncPrimary(*touch);
}

}  // namespace engine
