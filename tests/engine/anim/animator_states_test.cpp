/*
 * Builds small AnimatorController graphs in code, gives them to an Animator in a test world and
 * steps frames to see which state is current, what pose shows and which calls the state behaviours
 * receive. Clips drive the object's local x, so a single number tells where playback or a blend
 * stands. The tests fill a controller before making its animator, and a first Step starts the
 * animator and enters its state. Behaviours report through a journal shared with the test, which
 * is cleared between phases so that each comparison covers one action. A frame lasts 1/30 s, and
 * the expected values follow from that.
 */
#include <gtest/gtest.h>

#include "tests/engine/anim/anim_test_support.h"

namespace anim_tests {
namespace {

using engine::Animator;
using engine::AnimatorController;
using engine::ConditionMode;
using engine::LogLevel;

using StateTest = AnimFixture;

// Reads the value the test clips write. It comes from the transform and not from the animator, so
// a check on it proves that the pose really reached the object.
float X(const Animator& animator) { return animator.Owner().GetTransform().LocalPosition().x; }

TEST_F(StateTest, PlayJumpsToANamedStateAtANormalisedTimeAndShowsItAtOnce) {
  auto c = std::make_shared<AnimatorController>("Blocker");
  c->AddState({.name = "Idle"});
  c->AddState({.name = "Blocking", .clip = SlideX("Pulse", 0.0f, 10.0f, 2.0f), .loop = true});
  c->AddState({.name = "Once", .clip = SlideX("Slide", 0.0f, 10.0f, 2.0f)});
  Animator& animator = MakeAnimator(c);
  // The animator has to start before Play is tried here. Before the start, Play only picks the
  // first state to enter, which a later test covers.
  Step();

  animator.Play("Blocking", 0, 0.25f);
  engine::AnimatorStateInfo info = animator.GetCurrentStateInfo();
  EXPECT_TRUE(info.IsName("Blocking"));
  EXPECT_FALSE(info.IsName("Idle"));
  EXPECT_EQ(info.nameHash, engine::StateNameHash("Blocking"));
  EXPECT_NE(info.nameHash, engine::StateNameHash("Idle"));
  EXPECT_FLOAT_EQ(info.normalizedTime, 0.25f);
  EXPECT_FLOAT_EQ(info.length, 2.0f);
  EXPECT_TRUE(info.loop);
  // No Step lies between Play and this read, so Play itself must sample the clip: a quarter of the
  // way from 0 to 10 is 2.5.
  EXPECT_FLOAT_EQ(X(animator), 2.5f);

  Step(15);  // half a second is a quarter of the clip
  EXPECT_NEAR(animator.GetCurrentStateInfo().normalizedTime, 0.5f, 1e-4f);
  EXPECT_NEAR(X(animator), 5.0f, 1e-3f);

  // Time 1.75 is one whole run plus three quarters, so the pose is that of 0.75, which gives 7.5.
  animator.Play("Blocking", 0, 1.75f);
  EXPECT_FLOAT_EQ(X(animator), 7.5f) << "a looping state wraps its time";
  animator.Play("Once", 0, 1.5f);
  EXPECT_FLOAT_EQ(X(animator), 10.0f) << "a state that does not loop holds its end";
  // Only the sampled pose is held at the end. The reported time keeps the 1.5 it was given, so
  // code that reads it can tell how far past the end the state is.
  EXPECT_FLOAT_EQ(animator.GetCurrentStateInfo().normalizedTime, 1.5f);
}

TEST_F(StateTest, AnUnknownStateOrLayerIsLoggedAndTheStateStays) {
  auto journal = std::make_shared<std::vector<std::string>>();
  auto c = std::make_shared<AnimatorController>("Blocker");
  c->AddState({.name = "Idle"});
  c->AddBehaviour<RecordingBehaviour>("Idle", journal);
  Animator& animator = MakeAnimator(c, "Cloud");
  Step();
  // Drops the enter and update calls of the first frame, so that anything found later must come
  // from the two refused Play calls.
  journal->clear();

  animator.Play("Blocknig", 0, 0.5f);
  // The state name is valid here and only the layer is wrong, so this refusal has a different
  // cause from the one above and a warning of its own.
  animator.Play("Idle", 1, 0.5f);
  EXPECT_EQ(StateName(animator), "Idle");
  EXPECT_TRUE(journal->empty()) << "no exit or enter for a refused Play";
  EXPECT_TRUE(log_.Contains(
      "Animator on 'Cloud': Play(\"Blocknig\"): the controller 'Blocker' has no such state; "
      "the animator stays in 'Idle'."));
  EXPECT_TRUE(log_.Contains("Play on layer 1: a controller has only layer 0"));
  EXPECT_EQ(log_.Count(LogLevel::Warning), 2u);
}

TEST_F(StateTest, AStateThatDoesNotLoopLeavesByItsExitTimeWhenItHasPlayed) {
  auto c = std::make_shared<AnimatorController>("Intro");
  c->AddState({.name = "Intro", .clip = SlideX("Intro", 0.0f, 1.0f)});
  c->AddState({.name = "Idle"});
  c->AddTransition("Intro", {.to = "Idle", .exitTime = 1.0f});
  Animator& animator = MakeAnimator(c);
  // 28 frames are 0.93 s of the clip and the next check comes at 32 frames, or 1.07 s. Keeping
  // clear of frame 30 on both sides stops rounding in the summed time from deciding the result.
  Step(28);
  EXPECT_EQ(StateName(animator), "Intro");
  Step(4);
  // The transition carries no condition, so reaching the exit time is enough. Idle has no clip and
  // therefore writes nothing over the last x.
  EXPECT_EQ(StateName(animator), "Idle");
  EXPECT_FLOAT_EQ(X(animator), 1.0f) << "the intro's last values stay after it";
}

// The exit time is a mark that playback must cross while the conditions hold, not a threshold that
// stays met. In a 1 s loop with exit time 0.5 the marks lie at 0.5 s, 1.5 s and so on.
TEST_F(StateTest, ALoopingStateMeetsItsExitTimeOncePerRunAndOnlyWithItsConditions) {
  auto c = std::make_shared<AnimatorController>("Loop");
  c->AddBool("Go");
  c->AddState({.name = "Loop", .clip = SlideX("Loop", 0.0f, 1.0f), .loop = true});
  c->AddState({.name = "End"});
  c->AddTransition("Loop",
                   {.to = "End", .conditions = {{"Go", ConditionMode::If}}, .exitTime = 0.5f});
  Animator& animator = MakeAnimator(c);

  Step(18);  // 0.6 s: the first half-way mark has passed with Go false
  animator.SetBool("Go", true);
  // 28 frames in all, or 0.93 s. No mark lies between 0.6 s and here, so the state must still be
  // Loop although Go is true.
  Step(10);
  EXPECT_EQ(StateName(animator), "Loop")
      << "the condition alone does not leave; the exit time is met once per run";
  // 48 frames in all, or 1.6 s. The mark at 1.5 s has now been crossed with Go true.
  Step(20);  // past 1.5 s
  EXPECT_EQ(StateName(animator), "End");
}

// Constant clips keep each side's value fixed, so x depends on the blend weight alone and the
// weight can be read straight from it.
TEST_F(StateTest, ATransitionWithADurationBlendsLinearlyFromTheOldValuesToTheNew) {
  auto c = std::make_shared<AnimatorController>("Slide");
  c->AddTrigger("Go");
  auto left = std::make_shared<engine::AnimationClip>("Left");
  left->SetCurve("", "localPosition.x", engine::AnimationCurve::Constant(0.0f));
  auto right = std::make_shared<engine::AnimationClip>("Right");
  right->SetCurve("", "localPosition.x", engine::AnimationCurve::Constant(10.0f));
  // Left has no curve for this property, so there is no old clip value to mix with. The full 3 is
  // expected on the blend's first frame, not a ramp towards it.
  right->SetCurve("", "localScale.y", engine::AnimationCurve::Constant(3.0f));
  c->AddState({.name = "Left", .clip = left, .loop = true});
  c->AddState({.name = "Right", .clip = right, .loop = true});
  c->AddTransition("Left", {.to = "Right", .conditions = {{"Go"}}, .duration = 0.5f});
  Animator& animator = MakeAnimator(c);
  Step();
  EXPECT_FLOAT_EQ(X(animator), 0.0f);

  animator.SetTrigger("Go");
  // The frame that takes the transition starts the blend at weight 0, so x still shows the old
  // value although Right is already the current state.
  Step();
  EXPECT_EQ(StateName(animator), "Right")
      << "the destination is current from the start of the blend";
  EXPECT_TRUE(animator.IsInTransition());
  EXPECT_FLOAT_EQ(X(animator), 0.0f);
  EXPECT_FLOAT_EQ(animator.Owner().GetTransform().LocalScale().y, 3.0f)
      << "driven by one side only: no blend";

  // Six frames after the start the weight is 0.2 / 0.5 = 0.4, and 0.4 of the way from 0 to 10 is
  // 4.
  Step(6);  // 0.2 s into the blend
  EXPECT_NEAR(X(animator), 4.0f, 1e-3f);
  // This makes 15 frames since the start, exactly the 0.5 s duration, so the blend must be over
  // and x must be the new value alone.
  Step(9);
  EXPECT_FALSE(animator.IsInTransition());
  EXPECT_FLOAT_EQ(X(animator), 10.0f);
}

// A blend has only two sides, so a transition that interrupts one has to pick a single state as
// its new starting side. The pose may jump to that side's value at that moment.
TEST_F(StateTest, ATransitionDuringABlendStartsFromTheSideThatWeighsMore) {
  auto c = std::make_shared<AnimatorController>("Steps");
  c->AddTrigger("Go");
  // Only the first element spells out std::pair. The loop's list type is deduced from it, and the
  // braced elements after it convert to that type.
  for (const auto& [name, x] : {std::pair{"A", 0.0f}, {"B", 10.0f}, {"C", 20.0f}}) {
    auto clip = std::make_shared<engine::AnimationClip>(name);
    clip->SetCurve("", "localPosition.x", engine::AnimationCurve::Constant(x));
    c->AddState({.name = name, .clip = clip, .loop = true});
  }
  c->AddTransition("A", {.to = "B", .conditions = {{"Go"}}, .duration = 0.5f});
  c->AddTransition("B", {.to = "C", .conditions = {{"Go"}}, .duration = 0.5f});
  // The blend from A to B starts on the first of these frames. After 1 frame its weight is 0, so A
  // with x 0 weighs more; after 10 frames it is 9/30 s out of 0.5 s, or 0.6, so B with x 10 does.
  for (const auto& [framesIntoBlend, from] : {std::pair{1, 0.0f}, {10, 10.0f}}) {
    SCOPED_TRACE(framesIntoBlend);
    Animator& animator = MakeAnimator(c);
    Step();
    animator.SetTrigger("Go");
    Step(framesIntoBlend);
    // B is already current during the blend, so this second trigger is matched against B's
    // transition to C and not against A's.
    animator.SetTrigger("Go");
    Step();
    EXPECT_EQ(StateName(animator), "C");
    EXPECT_FLOAT_EQ(X(animator), from) << "the new blend starts where the pose mostly was";
    Step(15);
    EXPECT_FLOAT_EQ(X(animator), 20.0f);
    // Both rounds use the same controller and world. Destroying the animator's object keeps the
    // first round's animator from running on through the second.
    world().Destroy(animator.Owner());
  }
}

// The clip covers 30 units in one second, so a frame at normal time and speed moves x by exactly 1
// and the expected values can be counted in frames.
TEST_F(StateTest, TheAnimatorPlaysInScaledGameTimeTimesItsSpeed) {
  auto c = std::make_shared<AnimatorController>("Slide");
  c->AddState({.name = "Slide", .clip = SlideX("Slide", 0.0f, 30.0f)});
  Animator& animator = MakeAnimator(c);

  Step(3);
  EXPECT_NEAR(X(animator), 3.0f, 1e-3f);
  world().Clock().SetTimeScale(0.5f);
  // Two frames at half time scale add 1, from 3 to 4.
  Step(2);
  EXPECT_NEAR(X(animator), 4.0f, 1e-3f);
  world().Clock().SetTimeScale(1.0f);
  animator.SetSpeed(2.0f);
  // Three frames at speed 2 add 6, from 4 to 10. The time scale is back at 1, so the speed is the
  // only factor.
  Step(3);
  EXPECT_NEAR(X(animator), 10.0f, 1e-3f);

  // A negative speed is refused with a warning and the earlier value stays. It is neither clamped
  // to 0 nor played backwards.
  animator.SetSpeed(-1.0f);
  EXPECT_EQ(animator.Speed(), 2.0f);
  EXPECT_EQ(log_.Count(LogLevel::Warning), 1u);

  animator.SetEnabled(false);
  Step(5);
  EXPECT_NEAR(X(animator), 10.0f, 1e-3f) << "a disabled animator holds";
}

TEST_F(StateTest, AnyStateTransitionsComeFirstAndRestartTheirTargetOnlyWhenAllowed) {
  auto journal = std::make_shared<std::vector<std::string>>();
  auto c = std::make_shared<AnimatorController>("Piece");
  c->AddTrigger("FadeOut");
  c->AddTrigger("Hit");
  c->AddState({.name = "Idle"});
  c->AddState({.name = "Wobble"});
  c->AddState({.name = "Faded"});
  c->AddState({.name = "Flinch"});
  c->AddBehaviour<RecordingBehaviour>("Flinch", journal);
  // Idle's own transition waits for the same trigger and was added first, so the order of adding
  // cannot explain why Faded wins below.
  c->AddTransition("Idle", {.to = "Wobble", .conditions = {{"FadeOut"}}});
  c->AddAnyStateTransition({.to = "Faded", .conditions = {{"FadeOut"}}});
  // Faded's transition leaves canTransitionToSelf at its default, while this one sets it. The two
  // halves of the test compare these settings.
  c->AddAnyStateTransition({.to = "Flinch", .conditions = {{"Hit"}}, .canTransitionToSelf = true});
  Animator& animator = MakeAnimator(c);
  Step();

  animator.SetTrigger("FadeOut");
  Step();
  EXPECT_EQ(StateName(animator), "Faded") << "transitions from any state are tried first";
  // Faded is already current and may not restart, so the transition is not taken and the trigger
  // is not used up. It stays set through both frames.
  animator.SetTrigger("FadeOut");
  Step(2);
  EXPECT_EQ(StateName(animator), "Faded");
  animator.Play("Idle");
  Step();
  EXPECT_EQ(StateName(animator), "Faded")
      << "the trigger set while already faded waited, unused, and leads here again";

  animator.SetTrigger("Hit");
  Step();
  animator.SetTrigger("Hit");
  Step();
  // The second Hit restarts Flinch, which shows as an exit and an enter of the same state. In both
  // frames the state is updated in the very frame that enters it.
  EXPECT_EQ(*journal, (std::vector<std::string>{"Flinch:enter", "Flinch:update", "Flinch:exit",
                                                "Flinch:enter", "Flinch:update"}));
}

// --- state behaviours ---

std::shared_ptr<AnimatorController> RecordedAB(std::shared_ptr<std::vector<std::string>> journal,
                                               float duration = 0.0f) {
  // Makes two states without clips, so the journal of calls is all there is to observe. The
  // duration lets one test run the same graph with and without a blend.
  auto c = std::make_shared<AnimatorController>("AB");
  c->AddTrigger("Go");
  c->AddState({.name = "A"});
  c->AddState({.name = "B"});
  c->AddBehaviour<RecordingBehaviour>("A", journal);
  c->AddBehaviour<RecordingBehaviour>("B", journal);
  c->AddTransition("A", {.to = "B", .conditions = {{"Go"}}, .duration = duration});
  return c;
}

using Journal = std::vector<std::string>;

TEST_F(StateTest, BehavioursAreEnteredUpdatedAndExitedInOrder) {
  // Both durations expect the same journal: the calls follow the change of current state, which
  // happens when a blend starts and not when it ends.
  for (const float duration : {0.0f, 0.25f}) {
    SCOPED_TRACE(duration);
    auto journal = std::make_shared<Journal>();
    Animator& animator = MakeAnimator(RecordedAB(journal, duration));
    EXPECT_TRUE(journal->empty()) << "the first state is entered when the animator starts";

    Step(2);
    EXPECT_EQ(*journal, (Journal{"A:enter", "A:update", "A:update"}));

    journal->clear();
    animator.SetTrigger("Go");
    Step();
    // The old state is left before the new one is entered, and A gets no update in the frame that
    // leaves it.
    EXPECT_EQ(*journal, (Journal{"A:exit", "B:enter", "B:update"}));

    journal->clear();
    animator.Play("A");
    // Play makes the exit and enter calls before it returns. The update waits for the next frame,
    // as the last check of this round shows.
    EXPECT_EQ(*journal, (Journal{"B:exit", "A:enter"}));
    journal->clear();
    animator.Play("A", 0, 0.5f);
    EXPECT_EQ(*journal, (Journal{"A:exit", "A:enter"})) << "Play restarts the current state";
    journal->clear();
    Step();
    EXPECT_EQ(*journal, (Journal{"A:update"}));
    world().Destroy(animator.Owner());
    Step();
  }
}

// One behaviour instance serves the whole group. It hears of a move inside the group only through
// the state name passed to its updates.
TEST_F(StateTest, ABehaviourOfAGroupOfStatesIsEnteredAndExitedOnlyAtTheGroupsEdge) {
  auto journal = std::make_shared<Journal>();
  auto c = std::make_shared<AnimatorController>("Idle");
  c->AddTrigger("Next");
  for (const char* state : {"Look", "Hop", "Covered"}) c->AddState({.name = state});
  // Nowhere is unknown on purpose. The name is reported while the controller is being built, and
  // the behaviour still works for the two states that exist.
  c->AddBehaviour<RecordingBehaviour>({"Look", "Hop", "Nowhere"}, journal);
  c->AddTransition("Look", {.to = "Hop", .conditions = {{"Next"}}, .duration = 0.2f});
  c->AddTransition("Hop", {.to = "Covered", .conditions = {{"Next"}}});
  c->AddTransition("Covered", {.to = "Look", .conditions = {{"Next"}}});
  EXPECT_TRUE(log_.Contains("there is no state 'Nowhere' to carry a behaviour"));
  Animator& animator = MakeAnimator(c);
  Step();
  EXPECT_EQ(*journal, (Journal{"Look:enter", "Look:update"}));

  const Journal expected[] = {
      {"Hop:update"},                // within the group: no exit, no enter
      {"Hop:exit"},                  // out of it
      {"Look:enter", "Look:update"}  // back in
  };
  for (const Journal& calls : expected) {
    journal->clear();
    animator.SetTrigger("Next");
    Step();
    EXPECT_EQ(*journal, calls);
  }
  journal->clear();
  animator.Play("Hop");
  // The first Play moves from Look to Hop inside the group and makes no call. The second plays the
  // state that is already current, and that restart accounts for both entries.
  animator.Play("Hop");
  EXPECT_EQ(*journal, (Journal{"Hop:exit", "Hop:enter"}))
      << "only a restart of one state leaves and enters";
}

TEST_F(StateTest, APlayBeforeTheAnimatorStartsChoosesTheFirstStateEntered) {
  auto journal = std::make_shared<Journal>();
  Animator& animator = MakeAnimator(RecordedAB(journal));
  // StateName answers B straight away, but the enter call waits for the first Step. A, the
  // controller's usual first state, is never entered.
  animator.Play("B", 0, 0.5f);
  EXPECT_EQ(StateName(animator), "B");
  Step();
  EXPECT_EQ(*journal, (Journal{"B:enter", "B:update"}));
}

// Switches to another state from inside its own calls.
class Redirect final : public engine::StateMachineBehaviour {
 public:
  Redirect(std::string to, std::shared_ptr<Journal> journal)
      : to_(std::move(to)), journal_(std::move(journal)) {}
  // The entry records which state is current just after Play returns, which tells a postponed
  // switch from an immediate one.
  void OnStateEnter(Animator& animator, const engine::AnimatorStateInfo& state) override {
    animator.Play(to_);
    journal_->push_back(state.name + ":enter, now " + animator.GetCurrentStateInfo().name);
  }

 private:
  std::string to_;
  std::shared_ptr<Journal> journal_;
};

TEST_F(StateTest, APlayFromABehaviourTakesEffectWhenTheCallReturnsAndEndlessChainsAreCut) {
  auto journal = std::make_shared<Journal>();
  auto c = std::make_shared<AnimatorController>("Bounce");
  c->AddState({.name = "A"});
  c->AddState({.name = "B"});
  c->AddState({.name = "C"});
  c->AddBehaviour<Redirect>("A", std::string("B"), journal);
  c->AddBehaviour<RecordingBehaviour>("B", journal);
  Animator& single = MakeAnimator(c, "Single");
  Step();
  // Entering A asked for B, yet A was still current inside the call. The switch followed in the
  // same frame, early enough for B to be updated in it.
  EXPECT_EQ(*journal, (Journal{"A:enter, now A", "B:enter", "B:update"}));
  EXPECT_EQ(StateName(single), "B");

  auto loop = std::make_shared<AnimatorController>("Loop");
  loop->AddState({.name = "Ping"});
  loop->AddState({.name = "Pong"});
  loop->AddBehaviour<Redirect>("Ping", std::string("Pong"), journal);
  // Ping and Pong send the animator to each other on entry, so a frame that followed each request
  // would never end. The check below wants exactly one error and not one per switch.
  loop->AddBehaviour<Redirect>("Pong", std::string("Ping"), journal);
  MakeAnimator(loop, "Looping");
  Step();
  EXPECT_EQ(log_.Count(LogLevel::Error), 1u);
  EXPECT_TRUE(log_.Contains("Animator on 'Looping': state behaviours keep calling Play"));
}

// Counts its updates and stamps a float on the animator that runs it.
class Counter final : public engine::StateMachineBehaviour {
 public:
  void OnStateUpdate(Animator& animator, const engine::AnimatorStateInfo&) override {
    ++updates;
    // Parameters belong to the animator and not to the shared controller, so two animators can
    // hold different values under this one name.
    animator.SetFloat("Seen", static_cast<float>(updates));
  }
  int updates = 0;
};

TEST_F(StateTest, AnimatorsSharingAControllerEachHaveTheirOwnBehaviours) {
  auto c = std::make_shared<AnimatorController>("Shared");
  c->AddFloat("Seen");
  c->AddState({.name = "Idle"});
  c->AddBehaviour<Counter>("Idle");
  Animator& first = MakeAnimator(c, "First");
  Step(2);
  Animator& second = MakeAnimator(c, "Second");
  // The first animator has now run 2 + 3 = 5 frames and the second 3. A behaviour shared through
  // the controller would have counted all eight updates in one place.
  Step(3);

  ASSERT_NE(first.GetBehaviour<Counter>(), nullptr);
  ASSERT_NE(first.GetBehaviour<Counter>(), second.GetBehaviour<Counter>());
  EXPECT_EQ(first.GetBehaviour<Counter>()->updates, 5);
  EXPECT_EQ(second.GetBehaviour<Counter>()->updates, 3);
  EXPECT_EQ(first.GetFloat("Seen"), 5.0f);
  EXPECT_EQ(second.GetFloat("Seen"), 3.0f);
  // Asking for a type that no state carries gives null, so callers must check before using the
  // result.
  EXPECT_EQ(first.GetBehaviour<RecordingBehaviour>(), nullptr);
}

// Tries to swap the controller out from under itself.
class Swapper final : public engine::StateMachineBehaviour {
 public:
  void OnStateEnter(Animator& animator, const engine::AnimatorStateInfo&) override {
    // The behaviour asking for this is itself run by the controller it wants to drop, so the
    // animator refuses the change and logs it.
    animator.SetController(nullptr);
    entered = true;
  }
  bool entered = false;
};

TEST_F(StateTest, ABehaviourCannotReplaceTheControllerThatRunsIt) {
  auto c = std::make_shared<AnimatorController>("Swap");
  c->AddState({.name = "Idle"});
  c->AddBehaviour<Swapper>("Idle");
  Animator& animator = MakeAnimator(c, "Swapping");
  Step(2);
  // Shows that the attempt was really made. Without this the checks below would also pass if the
  // behaviour had never been entered.
  ASSERT_TRUE(animator.GetBehaviour<Swapper>()->entered);
  EXPECT_EQ(animator.Controller(), c.get());
  EXPECT_EQ(StateName(animator), "Idle");
  EXPECT_TRUE(log_.Contains(
      "Animator on 'Swapping': the controller cannot change from inside a state behaviour"));
}

}  // namespace
}  // namespace anim_tests
