#pragma once
// Timed sequences: coroutines that run a little each frame. A sequence is started
// on a component, which owns it; it ends when it returns, when it is stopped by
// its handle, or when its owner is deactivated or destroyed (its locals are
// destroyed then). Inside, it awaits Wait{seconds} of game time, NextFrame,
// EndOfFrame, WaitUntil{condition}, a nested Sequence, or a started one's handle.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/coroutine_compat.h"

namespace engine {

class FrameClock;
class SequenceRunner;
struct SequenceTask;

// Names one started sequence. It reads as not running once the sequence has ended.
struct SequenceHandle {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;
  [[nodiscard]] bool IsSet() const { return generation != 0; }
  bool operator==(const SequenceHandle&) const = default;
};

class Sequence {
 public:
  struct promise_type;
  using Handle = coro::handle<promise_type>;

  struct promise_type {
    SequenceTask* task = nullptr;
    coro::handle<> parent;

    Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    // Hands back to the awaiting parent through the runner, which resumes it.
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      void await_suspend(Handle h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };

  Sequence() = default;
  explicit Sequence(Handle h) : handle_(h) {}
  Sequence(Sequence&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
  Sequence& operator=(Sequence&& o) noexcept;
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence();

  [[nodiscard]] bool IsValid() const { return static_cast<bool>(handle_); }

  // Awaiting a sequence runs it inside the awaiting one until it returns. The
  // hand-over goes through the runner's resume loop rather than a symmetric
  // transfer, which WebAssembly can only do with its tail-call feature.
  struct NestedAwaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    void await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}
  };
  NestedAwaiter operator co_await() && noexcept { return {handle_}; }

 private:
  friend class SequenceRunner;
  Handle Release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }
  Handle handle_;
};

// Waits this many seconds of scaled game time; resumes on the first frame at or past the end.
struct Wait {
  float seconds = 0.0f;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// Resumes at the sequence step of the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// Resumes at the end of the current frame, after drawing.
struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// Resumes on the first frame on which the condition holds; it is tested once per frame.
struct WaitUntil {
  std::function<bool()> condition;
  bool await_ready() const { return condition(); }
  void await_suspend(Sequence::Handle h) const;
  void await_resume() const noexcept {}
};

// Resumes once the named sequence has ended (returned or been stopped).
struct WaitForSequence {
  SequenceHandle other;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const;
  void await_resume() const noexcept {}
};
inline WaitForSequence operator co_await(SequenceHandle h) { return {h}; }

// What a suspended sequence waits for.
struct SequenceTask {
  enum class Wake { Time, NextFrame, EndOfFrame, Condition };

  SequenceRunner* runner = nullptr;
  Sequence::Handle root;
  coro::handle<> leaf;
  Wake wake = Wake::NextFrame;
  double wakeTime = 0.0;
  std::function<bool()> condition;
  std::int64_t suspendedFrame = 0;
  std::uint32_t generation = 0;
  bool running = false;
  bool finished = false;
  bool stopRequested = false;
  // Set by a hand-over between a parent and a nested sequence: the runner resumes
  // the new leaf at once, in the same step.
  bool handOver = false;
};

// Runs the started sequences of one world, once per frame.
class SequenceRunner {
 public:
  explicit SequenceRunner(const FrameClock& clock) : clock_(clock) {}
  SequenceRunner(const SequenceRunner&) = delete;
  SequenceRunner& operator=(const SequenceRunner&) = delete;
  ~SequenceRunner();

  // Runs the sequence up to its first await and keeps it if it has not ended.
  SequenceHandle Start(Sequence sequence);
  // Ends the sequence; one that stops itself ends at its next await.
  void Stop(SequenceHandle handle);
  [[nodiscard]] bool IsRunning(SequenceHandle handle) const;
  [[nodiscard]] std::size_t RunningCount() const { return running_; }

  // The sequence step of a frame: resumes every sequence whose wait is over.
  void ResumeFrame();
  // Resumes the sequences that wait for the end of this frame.
  void ResumeEndOfFrame();
  void StopAll();

  [[nodiscard]] const FrameClock& Clock() const { return clock_; }

 private:
  [[nodiscard]] bool IsDue(const SequenceTask& task) const;
  void Resume(std::size_t index);
  void Retire(std::size_t index);

  const FrameClock& clock_;
  std::vector<std::unique_ptr<SequenceTask>> tasks_;
  std::vector<std::uint32_t> free_;
  std::uint32_t nextGeneration_ = 0;
  std::size_t running_ = 0;
};

}  // namespace engine
