/*
 * Tests how controller parameters drive state changes and what happens when names, types or values
 * are wrong. A test builds a controller, gives it to an animator, sets parameters and then steps
 * the world, because transitions are taken during a step and not inside the setters. The current
 * state's name shows the outcome, and the fixture's log capture shows which mistakes were
 * reported. Damped floats are the exception: they move with each SetFloat call, so that test never
 * steps.
 */
#include <functional>
#include <limits>

#include <gtest/gtest.h>

#include "tests/engine/anim/anim_test_support.h"

namespace anim_tests {
namespace {

using engine::Animator;
using engine::AnimatorController;
using engine::ConditionMode;
using engine::LogLevel;

using ParameterTest = AnimFixture;

// Two states that one trigger flips back and forth, as an animal flips between
// free and covered on "ChangeState".
std::shared_ptr<AnimatorController> FreeCovered() {
  auto c = std::make_shared<AnimatorController>("Animal");
  c->AddTrigger("ChangeState");
  c->AddTrigger("Unused");
  // With no default state set, the tests count on starting in the state added first.
  c->AddState({.name = "Free"});
  c->AddState({.name = "Covered"});
  // Both directions listen to the same trigger, so a trigger that outlived its transition would
  // flip the state again on the next step.
  c->AddTransition("Free", {.to = "Covered", .conditions = {{.parameter = "ChangeState"}}});
  c->AddTransition("Covered", {.to = "Free", .conditions = {{.parameter = "ChangeState"}}});
  return c;
}

TEST_F(ParameterTest, ATriggerFiresOneTransitionAndIsUsedUpByIt) {
  Animator& animator = MakeAnimator(FreeCovered());
  Step();
  EXPECT_EQ(StateName(animator), "Free");

  // Set twice before an update: still one change, and no flipping back afterwards.
  animator.SetTrigger("ChangeState");
  animator.SetTrigger("ChangeState");
  Step();
  EXPECT_EQ(StateName(animator), "Covered");
  // The odd number matters. A trigger that was never used up would flip the state five times and
  // end in "Free"; after an even number of flips it would be back in "Covered" and the mistake
  // would not show.
  Step(5);
  EXPECT_EQ(StateName(animator), "Covered");

  animator.SetTrigger("ChangeState");
  Step(3);
  EXPECT_EQ(StateName(animator), "Free");
}

TEST_F(ParameterTest, ATriggerWaitsForATransitionThatUsesItAndResetTriggerDropsIt) {
  auto c = std::make_shared<AnimatorController>("Grid");
  c->AddTrigger("FadeOut");
  c->AddTrigger("FadeIn");
  c->AddState({.name = "Shown"});
  c->AddState({.name = "Hidden"});
  c->AddTransition("Shown", {.to = "Hidden", .conditions = {{.parameter = "FadeOut"}}});
  c->AddTransition("Hidden", {.to = "Shown", .conditions = {{.parameter = "FadeIn"}}});
  Animator& animator = MakeAnimator(c);
  Step();

  animator.SetTrigger("FadeIn");  // nothing in "Shown" uses it yet
  Step(3);
  EXPECT_EQ(StateName(animator), "Shown");
  animator.SetTrigger("FadeOut");
  // FadeIn is already pending when "Hidden" is entered, yet the state is still "Hidden" after this
  // step. An update therefore takes one transition here and leaves the next one to the following
  // step.
  Step();
  EXPECT_EQ(StateName(animator), "Hidden");
  Step();
  EXPECT_EQ(StateName(animator), "Shown")
      << "the pending FadeIn is taken as soon as a transition uses it";

  animator.SetTrigger("FadeOut");
  // Both calls come before the next step, so the trigger is gone by the time transitions are
  // looked at.
  animator.ResetTrigger("FadeOut");
  Step(3);
  EXPECT_EQ(StateName(animator), "Shown");
}

// Runs a table of cases, each with its own controller and animator. Every case must first stay in
// "A" for one step and then, after its change, either reach "B" or not. The first step proves that
// the change caused the transition and not the starting values.
TEST_F(ParameterTest, TransitionsFireOnlyWhenEveryConditionHolds) {
  struct Case {
    const char* what;
    std::vector<engine::AnimatorCondition> conditions;
    std::function<void(Animator&)> set;
    bool fires;
    // Makes the conditions fail before set is called, where the defaults would not.
    std::function<void(Animator&)> prepare = [](Animator&) {};
  };
  // The starting values are Flag false, Level 0 and Count 1. Cases whose condition already holds
  // for these need a prepare step: Count 1 satisfies NotEqual 2, for example, so that case first
  // sets Count to 2. The equal cases for Greater and Less show that both comparisons are strict.
  const std::vector<Case> cases = {
      {"bool If true",
       {{"Flag", ConditionMode::If}},
       [](Animator& a) { a.SetBool("Flag", true); },
       true},
      {"bool If false",
       {{"Flag", ConditionMode::If}},
       [](Animator& a) { a.SetBool("Flag", false); },
       false},
      {"bool IfNot false",
       {{"Flag", ConditionMode::IfNot}},
       [](Animator& a) { a.SetBool("Flag", false); },
       true,
       [](Animator& a) { a.SetBool("Flag", true); }},
      {"float Greater, above",
       {{"Level", ConditionMode::Greater, 0.5f}},
       [](Animator& a) { a.SetFloat("Level", 0.6f); },
       true},
      {"float Greater, equal",
       {{"Level", ConditionMode::Greater, 0.5f}},
       [](Animator& a) { a.SetFloat("Level", 0.5f); },
       false},
      {"float Less, below",
       {{"Level", ConditionMode::Less, 0.5f}},
       [](Animator& a) { a.SetFloat("Level", 0.4f); },
       true,
       [](Animator& a) { a.SetFloat("Level", 1.0f); }},
      {"int Equals, equal",
       {{"Count", ConditionMode::Equals, 2.0f}},
       [](Animator& a) { a.SetInteger("Count", 2); },
       true},
      {"int Equals, other",
       {{"Count", ConditionMode::Equals, 2.0f}},
       [](Animator& a) { a.SetInteger("Count", 3); },
       false},
      {"int NotEqual, other",
       {{"Count", ConditionMode::NotEqual, 2.0f}},
       [](Animator& a) { a.SetInteger("Count", 3); },
       true,
       [](Animator& a) { a.SetInteger("Count", 2); }},
      {"int Greater, above",
       {{"Count", ConditionMode::Greater, 1.0f}},
       [](Animator& a) { a.SetInteger("Count", 2); },
       true},
      {"int Less, equal",
       {{"Count", ConditionMode::Less, 2.0f}},
       [](Animator& a) { a.SetInteger("Count", 2); },
       false,
       [](Animator& a) { a.SetInteger("Count", 5); }},
      {"two conditions, one holds",
       {{"Flag", ConditionMode::If}, {"Level", ConditionMode::Greater, 0.5f}},
       [](Animator& a) { a.SetBool("Flag", true); },
       false},
      {"two conditions, both hold",
       {{"Flag", ConditionMode::If}, {"Level", ConditionMode::Greater, 0.5f}},
       [](Animator& a) {
         // Both values are set before the next step, so the transition sees them together.
         a.SetBool("Flag", true);
         a.SetFloat("Level", 1.0f);
       },
       true},
  };
  for (const Case& test : cases) {
    auto c = std::make_shared<AnimatorController>("Conditions");
    c->AddBool("Flag");
    c->AddFloat("Level");
    c->AddInteger("Count", 1);
    c->AddState({.name = "A"});
    c->AddState({.name = "B"});
    c->AddTransition("A", {.to = "B", .conditions = test.conditions});
    Animator& animator = MakeAnimator(c, test.what);
    // This has to come before the first step, or a condition that holds by default would already
    // have moved the animator to "B".
    test.prepare(animator);
    Step();
    // ASSERT ends the whole test here, since the result of a case that has already left "A" would
    // mean nothing.
    ASSERT_EQ(StateName(animator), "A") << test.what << ": must not fire before the change";
    test.set(animator);
    Step();
    EXPECT_EQ(StateName(animator), test.fires ? "B" : "A") << test.what;
  }
  // No warning in the whole run means that each pairing of mode and parameter type in the table
  // was accepted when its controller was built.
  EXPECT_EQ(log_.Count(LogLevel::Warning), 0u);
}

TEST_F(ParameterTest, BoolsKeepTheirValueAfterTheTransitionThatTestedThem) {
  auto c = std::make_shared<AnimatorController>("Door");
  c->AddBool("Open", true);
  c->AddState({.name = "Closed"});
  c->AddState({.name = "Opened"});
  c->AddTransition("Closed", {.to = "Opened", .conditions = {{"Open", ConditionMode::If}}});
  c->AddTransition("Opened", {.to = "Closed", .conditions = {{"Open", ConditionMode::IfNot}}});
  Animator& animator = MakeAnimator(c);
  EXPECT_TRUE(animator.GetBool("Open")) << "the default comes from the controller";
  // The first step opens the door, and the other two would expose a bool that is used up like a
  // trigger: it would read false, satisfy IfNot and close the door again.
  Step(3);
  EXPECT_EQ(StateName(animator), "Opened");
  EXPECT_TRUE(animator.GetBool("Open"));
  animator.SetBool("Open", false);
  Step();
  EXPECT_EQ(StateName(animator), "Closed");
}

// SetFloat with a damping time and a time step moves the value part of the way per call and has to
// be called every frame. The 90 calls span 3 s, or 7.5 damping times of 0.4 s, which is enough to
// come within 0.01 of the target.
TEST_F(ParameterTest, ADampedFloatApproachesItsTargetWithoutPassingIt) {
  auto c = std::make_shared<AnimatorController>("Idle");
  c->AddFloat("IdleState");
  c->AddState({.name = "Idle"});
  Animator& animator = MakeAnimator(c);

  float previous = 0.0f;
  for (int frame = 1; frame <= 90; ++frame) {
    animator.SetFloat("IdleState", 2.0f, 0.4f, kFrame);
    const float value = animator.GetFloat("IdleState");
    // The strict comparison also fails if the value stalls before the end of the run, not just if
    // it turns back.
    ASSERT_GT(value, previous) << "frame " << frame;
    ASSERT_LE(value, 2.0f) << "frame " << frame;
    previous = value;
    // Twelve frames of 1/30 s make exactly the damping time of 0.4 s. The bounds allow 45 to 75 %
    // of the way to 2.
    if (frame == 12) {
      // After the damping time a critically damped approach has covered about
      // 60 % of the way: clearly moving, clearly not there.
      EXPECT_GT(value, 0.9f);
      EXPECT_LT(value, 1.5f);
    }
  }
  EXPECT_NEAR(previous, 2.0f, 0.01f);

  // Turning back toward a lower target does not swing below it either.
  for (int frame = 0; frame < 120; ++frame) {
    animator.SetFloat("IdleState", 1.0f, 0.4f, kFrame);
    ASSERT_GE(animator.GetFloat("IdleState"), 1.0f);
  }

  // The value is only near 1 after the approach above, hence the tolerance. The next call skips
  // the damping and can be compared exactly.
  animator.SetFloat("IdleState", 5.0f, 0.4f, 0.0f);
  EXPECT_NEAR(animator.GetFloat("IdleState"), 1.0f, 0.01f) << "a step of no time changes nothing";
  animator.SetFloat("IdleState", 5.0f, 0.0f, kFrame);
  EXPECT_EQ(animator.GetFloat("IdleState"), 5.0f) << "no damping time sets the value at once";
}

TEST_F(ParameterTest, UnknownOrMistypedNamesAreLoggedOnceAndChangeNothing) {
  Animator& animator = MakeAnimator(FreeCovered(), "Skunk");
  Step();

  animator.SetTrigger("ChangeStat");
  // The repeated call must not add a second warning; the count below expects one for the two.
  animator.SetTrigger("ChangeStat");
  Step();
  EXPECT_EQ(StateName(animator), "Free");
  EXPECT_EQ(log_.Count(LogLevel::Warning), 1u)
      << "a name misspelt in per-frame code must not flood the log";
  EXPECT_TRUE(
      log_.Contains("Animator on 'Skunk': SetTrigger(\"ChangeStat\"): the controller 'Animal' has "
                    "no such parameter"));

  // Clearing the capture keeps the earlier warning out of the checks that follow.
  log_.Clear();
  animator.SetBool("ChangeState", true);
  EXPECT_TRUE(log_.Contains("SetBool(\"ChangeState\"): the parameter is a trigger, not a bool"));
  Step();
  EXPECT_EQ(StateName(animator), "Free") << "a bool call must not set the trigger";

  log_.Clear();
  // Getters that fail return zero or false. An unknown name and a parameter of another type are
  // treated alike, and each of the three calls logs its own warning.
  EXPECT_EQ(animator.GetFloat("IdleState"), 0.0f);
  EXPECT_EQ(animator.GetInteger("ChangeState"), 0);
  EXPECT_FALSE(animator.GetBool("Missing"));
  EXPECT_EQ(log_.Count(LogLevel::Warning), 3u);
}

TEST_F(ParameterTest, FloatsThatAreNotNumbersAreRefused) {
  auto c = std::make_shared<AnimatorController>("Idle");
  c->AddFloat("IdleState", 0.5f);
  c->AddState({.name = "Idle"});
  Animator& animator = MakeAnimator(c);
  animator.SetFloat("IdleState", std::numeric_limits<float>::quiet_NaN());
  // The target is a valid number here, but the damping time is not. The call is refused as a
  // whole, so the value stays at the default of 0.5 instead of moving toward 1.
  animator.SetFloat("IdleState", 1.0f, std::numeric_limits<float>::infinity(), kFrame);
  EXPECT_EQ(animator.GetFloat("IdleState"), 0.5f);
  EXPECT_EQ(log_.Count(LogLevel::Warning), 2u);
}

TEST_F(ParameterTest, AnAnimatorWithoutControllerLogsAndKeepsRunning) {
  Animator& animator = MakeAnimator(nullptr, "Bare");
  animator.SetTrigger("FadeOut");
  animator.Play("Blocking", 0, 0.5f);
  // Stepping without a controller must work too, and the state info then has an empty name.
  Step(2);
  EXPECT_EQ(animator.GetCurrentStateInfo().name, "");
  EXPECT_FALSE(animator.IsInTransition());
  EXPECT_TRUE(log_.Contains("Animator on 'Bare': SetTrigger(\"FadeOut\"): there is no controller"));
  EXPECT_TRUE(log_.Contains("Animator on 'Bare': Play(\"Blocking\"): there is no controller"));
}

// Each faulty entry is reported while the controller is being built, before any animator uses it.
// There are eight: a repeated trigger, a repeated state, four transitions with bad ends or
// conditions, one transition with nothing to wait for, and an unknown default state.
TEST_F(ParameterTest, FaultyControllerEntriesAreLoggedAndLeftOutWhileTheRestWorks) {
  auto c = std::make_shared<AnimatorController>("Faulty");
  c->AddTrigger("Go");
  c->AddTrigger("Go");
  c->AddBool("Flag");
  c->AddState({.name = "A"});
  c->AddState({.name = "A"});
  c->AddState({.name = "B"});
  c->AddTransition("A", {.to = "Nowhere", .conditions = {{"Go"}}});
  c->AddTransition("Elsewhere", {.to = "B", .conditions = {{"Go"}}});
  c->AddTransition("A", {.to = "B", .conditions = {{"Missing"}}});
  c->AddTransition("A", {.to = "B", .conditions = {{"Flag", ConditionMode::Greater, 1.0f}}});
  c->AddTransition("A", {.to = "B"});
  // This is the only valid transition. It comes after the faulty ones, so it also shows that they
  // do not stop later entries from being added.
  c->AddTransition("A", {.to = "B", .conditions = {{"Go"}}});
  c->SetDefaultState("Missing");
  EXPECT_EQ(log_.Count(LogLevel::Warning), 8u);
  for (const char* fragment :
       {"'Go' exists already", "state 'A' exists already", "to 'Nowhere' leads to no state",
        "starts at 'Elsewhere'", "parameter 'Missing', which does not exist",
        "bool 'Flag' with Greater", "neither a condition nor an exit time", "no state 'Missing'"}) {
    EXPECT_TRUE(log_.Contains(fragment)) << fragment;
  }
  // Faulty entries are dropped, not stored and skipped later. The size is asserted first because
  // the next line indexes the list.
  ASSERT_EQ(c->States().size(), 2u);
  ASSERT_EQ(c->States()[0].transitions.size(), 1u);

  Animator& animator = MakeAnimator(c);
  // With Flag true, a faulty transition that had been kept might fire in this step. The transition
  // without conditions is the clearest example, so staying in "A" shows that they are gone. It
  // also shows that the unknown default left the first state as the start.
  animator.SetBool("Flag", true);
  Step();
  EXPECT_EQ(StateName(animator), "A");
  animator.SetTrigger("Go");
  Step();
  EXPECT_EQ(StateName(animator), "B");
}

}  // namespace
}  // namespace anim_tests
