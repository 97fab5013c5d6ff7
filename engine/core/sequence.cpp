/*
 * Steps coroutines from a frame loop. Each started sequence occupies a SequenceTask slot, where an
 * awaiter records which coroutine to resume (leaf) and what it waits for (wake) before control
 * returns to the runner. ResumeFrame and ResumeEndOfFrame pass the tasks that are due to Resume,
 * which follows hand-overs between nested sequences until one really waits or the outermost ends.
 * Retire destroys the coroutine and offers the slot for reuse; generations tell old handles from
 * new.
 */
#include "engine/core/sequence.h"

#include <exception>

#include "engine/core/frame_clock.h"
#include "engine/core/log.h"

namespace engine {
namespace {

void Suspend(Sequence::Handle h, SequenceTask::Wake wake) {
  SequenceTask* task = h.promise().task;
  task->leaf = h;
  task->wake = wake;
  // IsDue refuses a task suspended in the current frame, so a sequence started just before
  // ResumeFrame does not take a second step in it.
  task->suspendedFrame = task->runner->Clock().FrameCount();
}

}  // namespace

void Sequence::promise_type::FinalAwaiter::await_suspend(Handle h) noexcept {
  promise_type& p = h.promise();
  // An exception in a nested sequence has already set finished, so the parent is not resumed and
  // the whole task ends.
  if (p.parent && !p.task->finished) {
    p.task->leaf = p.parent;
    p.task->handOver = true;
    return;
  }
  p.task->finished = true;
}

void Sequence::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("A sequence stopped on an exception: ") + e.what());
  } catch (...) {
    Log::Error("A sequence stopped on an unknown exception.");
  }
  // Ends the whole sequence, nested callers included.
  if (task) task->finished = true;
}

Sequence& Sequence::operator=(Sequence&& o) noexcept {
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = o.handle_;
    o.handle_ = {};
  }
  return *this;
}

Sequence::~Sequence() {
  if (handle_) handle_.destroy();
}

void Sequence::NestedAwaiter::await_suspend(Handle parent) noexcept {
  promise_type& p = child.promise();
  p.task = parent.promise().task;
  p.parent = parent;
  p.task->leaf = child;
  p.task->handOver = true;
}

void Wait::await_suspend(Sequence::Handle h) const noexcept {
  Suspend(h, SequenceTask::Wake::Time);
  SequenceTask* task = h.promise().task;
  task->wakeTime = task->runner->Clock().Time() + seconds;
}

void NextFrame::await_suspend(Sequence::Handle h) const noexcept {
  Suspend(h, SequenceTask::Wake::NextFrame);
}

void EndOfFrame::await_suspend(Sequence::Handle h) const noexcept {
  Suspend(h, SequenceTask::Wake::EndOfFrame);
}

void WaitUntil::await_suspend(Sequence::Handle h) const {
  Suspend(h, SequenceTask::Wake::Condition);
  h.promise().task->condition = condition;
}

void WaitForSequence::await_suspend(Sequence::Handle h) const {
  Suspend(h, SequenceTask::Wake::Condition);
  SequenceTask* task = h.promise().task;
  SequenceRunner* runner = task->runner;
  // An unset or ended handle also counts as over, but the waiter still resumes only on a later
  // frame.
  task->condition = [runner, other = other] { return !runner->IsRunning(other); };
}

SequenceRunner::~SequenceRunner() { StopAll(); }

SequenceHandle SequenceRunner::Start(Sequence sequence) {
  if (!sequence.IsValid()) return {};
  std::size_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = tasks_.size();
    tasks_.push_back(std::make_unique<SequenceTask>());
  }
  SequenceTask& task = *tasks_[index];
  task = SequenceTask{};
  task.runner = this;
  task.root = sequence.Release();
  task.root.promise().task = &task;
  task.leaf = task.root;
  task.generation = ++nextGeneration_;
  ++running_;
  // Taken before Resume, which may run the sequence to its end and zero the generation; the caller
  // then gets a handle that is set but not running.
  const SequenceHandle handle{static_cast<std::uint32_t>(index), task.generation};
  Resume(index);
  return handle;
}

void SequenceRunner::Stop(SequenceHandle handle) {
  if (!IsRunning(handle)) return;
  SequenceTask& task = *tasks_[handle.index];
  // The frame of a coroutine that is executing must not be destroyed, so the request is only noted
  // and Resume retires the task once control is back.
  if (task.running) {
    task.stopRequested = true;
    return;
  }
  Retire(handle.index);
}

bool SequenceRunner::IsRunning(SequenceHandle handle) const {
  if (!handle.IsSet() || handle.index >= tasks_.size()) return false;
  const SequenceTask& task = *tasks_[handle.index];
  return task.root && task.generation == handle.generation && !task.stopRequested;
}

bool SequenceRunner::IsDue(const SequenceTask& task) const {
  if (task.suspendedFrame >= clock_.FrameCount()) return false;
  switch (task.wake) {
    case SequenceTask::Wake::Time:
      // A tolerance far below one frame absorbs the rounding of summed frame times.
      return clock_.Time() + 1e-7 >= task.wakeTime;
    case SequenceTask::Wake::NextFrame:
      return true;
    case SequenceTask::Wake::EndOfFrame:
      return false;
    case SequenceTask::Wake::Condition:
      return task.condition && task.condition();
  }
  return false;
}

void SequenceRunner::ResumeFrame() {
  // Slots added during the pass wait for the next one. The tasks sit behind unique_ptr, so a
  // reference to one survives growth of the vector.
  const std::size_t count = tasks_.size();
  for (std::size_t i = 0; i < count; ++i) {
    SequenceTask& task = *tasks_[i];
    if (task.root && !task.stopRequested && IsDue(task)) Resume(i);
  }
}

void SequenceRunner::ResumeEndOfFrame() {
  const std::size_t count = tasks_.size();
  for (std::size_t i = 0; i < count; ++i) {
    SequenceTask& task = *tasks_[i];
    if (task.root && !task.stopRequested && task.wake == SequenceTask::Wake::EndOfFrame) Resume(i);
  }
}

void SequenceRunner::Resume(std::size_t index) {
  SequenceTask& task = *tasks_[index];
  task.condition = nullptr;
  task.running = true;
  do {
    // Cleared before each resume so that only a fresh hand-over repeats the loop: a parent awaits
    // a child, the child returns, the parent goes on, three resumes in one step.
    task.handOver = false;
    task.leaf.resume();
  } while (task.handOver);
  task.running = false;
  if (task.finished || task.stopRequested) Retire(index);
}

void SequenceRunner::Retire(std::size_t index) {
  SequenceTask& task = *tasks_[index];
  if (!task.root) return;
  // Destroying the root destroys the nested sequences it is awaiting.
  coro::handle<> root = task.root;
  // Cleared before the destroy, because destructors of the coroutine's locals may call the runner
  // and must find this sequence ended. The slot is freed only afterwards, so a Start from there
  // cannot take it.
  task.root = {};
  task.leaf = {};
  task.condition = nullptr;
  task.generation = 0;
  root.destroy();
  free_.push_back(static_cast<std::uint32_t>(index));
  --running_;
}

void SequenceRunner::StopAll() {
  for (std::size_t i = 0; i < tasks_.size(); ++i) {
    if (tasks_[i]->root) Retire(i);
  }
}

}  // namespace engine
