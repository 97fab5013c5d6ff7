// Timed sequences: waits in game time, nesting, and the ways a sequence ends.

#include "engine/core/sequence.h"

#include <memory>

#include <gtest/gtest.h>

#include "tests/support/world_fixture.h"

namespace {

using engine::Component;
using engine::GameObject;
using engine::Sequence;
using engine::SequenceHandle;

// Adds nothing to Component. It is here because AddComponent needs a concrete type to attach, and
// sequences are started and stopped through a component.
class Host : public Component {};

// Counts its own destruction so a test can see that a stopped sequence's locals die.
struct Tracker {
  // Holds a reference, not a copy, so the counter must outlive the sequence whose frame contains
  // this object.
  explicit Tracker(int& destroyed) : destroyed_(destroyed) {}
  ~Tracker() { ++destroyed_; }
  int& destroyed_;
};

// Gives each test a fresh world with one active owner. The world owns the host, so the raw pointer
// is valid only until that object is destroyed.
class SequenceTest : public testing_support::WorldFixture {
 protected:
  void SetUp() override {
    OpenEmptyScene();
    host = &world().CreateObject("host").AddComponent<Host>();
  }
  Host* host = nullptr;
};

// A shared wait value, awaited by many sequences as the game's own waits are.
constexpr engine::Wait kHalfSecond{0.5f};

// Both parameters are references kept in the coroutine frame across the wait, so the caller's
// variable has to live until the sequence ends. Tests preset resumedAt to -1, which lets a
// negative value mean "not resumed yet".
Sequence WaitThenMark(double& resumedAt, engine::World& world) {
  co_await kHalfSecond;
  resumedAt = world.Clock().Time();
}

TEST_F(SequenceTest, HalfSecondWaitResumesOnTheFirstFrameAtOrPastIt) {
  Step();  // start at a frame boundary that is not zero
  const double startedAt = world().Clock().Time();
  double resumedAt = -1;
  host->StartSequence(WaitThenMark(resumedAt, world()));
  // 14/30 is about 0.467 s, still short; the fifteenth frame brings the total to 15/30 = 0.5 s.
  // The tolerance in the check below absorbs rounding in the summed frame times.
  Step(14);
  EXPECT_LT(resumedAt, 0.0) << "14 frames of 1/30 s are short of 0.5 s";
  Step();
  EXPECT_NEAR(resumedAt - startedAt, 0.5, 1e-6);
}

TEST_F(SequenceTest, WaitsCountScaledTime) {
  // At half speed a 1/30 s frame adds only 1/60 s of game time, so the same wait takes 30 frames:
  // 29/60 is about 0.483 s and 30/60 is 0.5 s.
  world().Clock().SetTimeScale(0.5f);
  double resumedAt = -1;
  host->StartSequence(WaitThenMark(resumedAt, world()));
  Step(29);
  EXPECT_LT(resumedAt, 0.0);
  Step();
  EXPECT_GT(resumedAt, 0.0);
}

// Can only be ended from outside. The tracker lives in the coroutine frame, so its destructor runs
// when that frame is destroyed, though the loop never exits.
Sequence Forever(int& ticks, int& destroyed) {
  Tracker tracker(destroyed);
  for (;;) {
    ++ticks;
    co_await engine::NextFrame{};
  }
}

TEST_F(SequenceTest, StoppedByItsHandleEndsAndDestroysItsLocals) {
  int ticks = 0;
  int destroyed = 0;
  SequenceHandle handle = host->StartSequence(Forever(ticks, destroyed));
  EXPECT_EQ(ticks, 1) << "runs up to its first await at once";
  Step(3);
  EXPECT_EQ(ticks, 4);
  host->StopSequence(handle);
  EXPECT_EQ(destroyed, 1);
  EXPECT_FALSE(world().Sequences().IsRunning(handle));
  Step(3);
  EXPECT_EQ(ticks, 4);
}

TEST_F(SequenceTest, EndsWhenItsOwnerIsDestroyedOrDeactivated) {
  int ticks = 0;
  int destroyed = 0;
  host->StartSequence(Forever(ticks, destroyed));
  GameObject& other = world().CreateObject("other");
  other.AddComponent<Host>().StartSequence(Forever(ticks, destroyed));

  // Deactivation ends the sequence within the call, so the count is checked without a step.
  // Destroying the host is checked only after a step.
  other.SetActive(false);
  EXPECT_EQ(destroyed, 1);
  world().Destroy(host->Owner());
  Step();
  EXPECT_EQ(destroyed, 2);
  EXPECT_EQ(world().Sequences().RunningCount(), 0u);
}

Sequence Inner(std::vector<int>& log) {
  log.push_back(1);
  co_await engine::NextFrame{};
  log.push_back(2);
}

Sequence Outer(std::vector<int>& log) {
  log.push_back(0);
  co_await Inner(log);
  log.push_back(3);
  co_await engine::EndOfFrame{};
  log.push_back(4);
}

TEST_F(SequenceTest, AwaitsANestedSequenceThenGoesOn) {
  std::vector<int> log;
  host->StartSequence(Outer(log));
  EXPECT_EQ(log, (std::vector<int>{0, 1}));
  Step();
  // One step resumes Inner (2), returns to Outer (3) and then passes the end-of-frame wait (4).
  EXPECT_EQ(log, (std::vector<int>{0, 1, 2, 3, 4}))
      << "the end-of-frame wait ends in the same frame";
  EXPECT_EQ(world().Sequences().RunningCount(), 0u);
}

Sequence ReturnsAtOnce(int& count) {
  ++count;
  co_return;
}

Sequence AwaitsManyInTurn(int& count, int total) {
  for (int i = 0; i < total; ++i) co_await ReturnsAtOnce(count);
}

Sequence NestsDeeper(int& depth, int total) {
  // The increment comes before the test, so the call that brings depth to total is the one that
  // waits, with total - 1 callers suspended above it.
  if (++depth < total) {
    co_await NestsDeeper(depth, total);
  } else {
    co_await engine::NextFrame{};
  }
}

// Every hand-over to and from a nested sequence returns to the runner, so neither
// a long run of nested awaits nor deep nesting grows the call stack.
TEST_F(SequenceTest, ManyNestedAwaitsInOneStepDoNotGrowTheStack) {
  int count = 0;
  host->StartSequence(AwaitsManyInTurn(count, 1'000'000));
  EXPECT_EQ(count, 1'000'000);
  int depth = 0;
  host->StartSequence(NestsDeeper(depth, 20'000));
  EXPECT_EQ(depth, 20'000);
  Step();
  EXPECT_EQ(world().Sequences().RunningCount(), 0u)
      << "the innermost wait ended and each caller returned";
}

Sequence AwaitOther(SequenceHandle other, bool& done) {
  co_await other;
  done = true;
}

Sequence WaitFor(bool& flag) {
  co_await engine::WaitUntil{[&flag] { return flag; }};
}

TEST_F(SequenceTest, AwaitsAStartedSequenceByItsHandle) {
  bool release = false;
  bool done = false;
  SequenceHandle first = host->StartSequence(WaitFor(release));
  host->StartSequence(AwaitOther(first, done));
  Step(3);
  EXPECT_FALSE(done);
  release = true;
  // Two frames are allowed, so the result does not depend on whether the waiter resumes in the
  // same frame as the awaited sequence ends or in the next.
  Step(2);
  EXPECT_TRUE(done);
}

// The handle is taken by reference because it is assigned only after StartSequence returns, by
// which time the body has already run to its first await. A copy would still be unset when
// StopSequence reads it.
Sequence StopSelf(Host& host, SequenceHandle& self, int& after) {
  co_await engine::NextFrame{};
  host.StopSequence(self);
  ++after;  // runs on to the next await, then ends
  co_await engine::NextFrame{};
  ++after;
}

TEST_F(SequenceTest, ASequenceCanStopItself) {
  SequenceHandle self;
  int after = 0;
  self = host->StartSequence(StopSelf(*host, self, after));
  Step(3);
  EXPECT_EQ(after, 1);
  EXPECT_FALSE(world().Sequences().IsRunning(self));
}

Sequence Throws() {
  co_await engine::NextFrame{};
  throw std::runtime_error("boom");
}

TEST_F(SequenceTest, AnExceptionEndsTheSequenceOnly) {
  SequenceHandle h = host->StartSequence(Throws());
  // The throw happens inside this call, so reaching the next line also shows that the exception
  // does not escape into the frame loop.
  Step(2);
  EXPECT_FALSE(world().Sequences().IsRunning(h));
}

TEST_F(SequenceTest, InactiveOwnerStartsNothing) {
  host->Owner().SetActive(false);
  int ticks = 0;
  int destroyed = 0;
  EXPECT_FALSE(host->StartSequence(Forever(ticks, destroyed)).IsSet());
  EXPECT_EQ(ticks, 0);
  EXPECT_EQ(destroyed, 0) << "never started, so its locals were never made";
}

}  // namespace
