/*
 * Turns changes of enabling, activity and destruction into hook calls. Flags record which hooks
 * have run, so OnEnable and OnDisable alternate, and each flag is set before its hook so that a
 * hook calling back in finds the state up to date. Sequences run in the world's runner, and the
 * handles kept here let this component stop its own.
 */
#include "engine/scene/component.h"

#include <algorithm>
#include <utility>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace engine {

Transform& Component::GetTransform() const { return owner_->GetTransform(); }
World& Component::GetWorld() const { return owner_->GetWorld(); }

bool Component::IsActiveAndEnabled() const {
  return enabled_ && !tornDown_ && owner_->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // On an inactive object only the flag changes; NotifyActive reads it when the object becomes
  // active.
  if (tornDown_ || !owner_->ActiveInHierarchy()) return;
  if (enabled && !enableNotified_) {
    enableNotified_ = true;
    OnEnable();
  } else if (!enabled && enableNotified_) {
    enableNotified_ = false;
    OnDisable();
  }
}

SequenceHandle Component::StartSequence(Sequence sequence) {
  if (tornDown_ || !owner_->ActiveInHierarchy()) {
    Log::Warning("A sequence was not started because '" + owner_->Name() +
                 (tornDown_ ? "' is being destroyed." : "' is inactive."));
    return {};
  }
  SequenceRunner& runner = GetWorld().Sequences();
  // Finished sequences are forgotten here, so the list does not grow with every start.
  std::erase_if(sequences_, [&](SequenceHandle h) { return !runner.IsRunning(h); });
  const SequenceHandle handle = runner.Start(std::move(sequence));
  // The sequence may already have ended inside Start, which leaves nothing to stop later.
  if (runner.IsRunning(handle)) sequences_.push_back(handle);
  return handle;
}

void Component::StopSequence(SequenceHandle handle) {
  if (std::find(sequences_.begin(), sequences_.end(), handle) == sequences_.end()) return;
  GetWorld().Sequences().Stop(handle);
}

void Component::StopAllSequences() {
  SequenceRunner& runner = GetWorld().Sequences();
  // Stopping runs the sequences' destructors, which may start new ones here; those
  // are stopped too, so that none is left when this returns.
  while (!sequences_.empty()) {
    for (SequenceHandle h : std::exchange(sequences_, {})) runner.Stop(h);
  }
}

void Component::NotifyActive(bool active) {
  if (tornDown_) return;
  if (active) {
    if (!created_) {
      created_ = true;
      OnCreate();
    }
    // OnCreate may have disabled, deactivated or torn down this component, so everything is
    // checked afresh.
    if (enabled_ && !enableNotified_ && owner_->ActiveInHierarchy() && !tornDown_) {
      enableNotified_ = true;
      OnEnable();
    }
  } else {
    if (enableNotified_) {
      enableNotified_ = false;
      OnDisable();
    }
    // Deactivation ends the sequences; SetEnabled(false) leaves them running.
    StopAllSequences();
  }
}

void Component::Teardown() {
  if (tornDown_) return;
  if (enableNotified_) {
    enableNotified_ = false;
    OnDisable();
  }
  // Before the stop: a sequence started by a stopped one's locals would outlive
  // this component and resume into freed memory.
  tornDown_ = true;
  StopAllSequences();
  // A component that was never active had no OnCreate, so it gets no OnDestroy either.
  if (created_) OnDestroy();
  loads_.ReleaseAll();
}

}  // namespace engine
