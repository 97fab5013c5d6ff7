/*
 * Plays clips through a real animator in a stepped world and reads the results back from
 * transforms and FadeTarget components. A test builds a clip and a controller, attaches an
 * animator, adds the children that the curve paths name, and only then steps. Frames last a
 * thirtieth of a second, so expected values follow from the step count. The fixture's log capture
 * shows whether curves found their targets.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "tests/engine/anim/anim_test_support.h"

namespace anim_tests {
namespace {

using engine::AnimationClip;
using engine::AnimationCurve;
using engine::Animator;
using engine::AnimatorController;
using engine::LogLevel;
using engine::Vector3;

using ClipTest = AnimFixture;

std::shared_ptr<AnimatorController> OneState(std::shared_ptr<AnimationClip> clip,
                                             bool loop = true) {
  auto c = std::make_shared<AnimatorController>(clip->Name());
  // Designated initializers run in order, so the name is read before the clip pointer is moved
  // from. Putting .clip first would call Name() on an empty pointer. No default state is set; the
  // tests rely on the only state being the one that starts.
  c->AddState({.name = clip->Name(), .clip = std::move(clip), .loop = loop});
  return c;
}

void ExpectVector(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(ClipTest, AClipMovesTheObjectAndScalesAChildFoundByPath) {
  auto clip = std::make_shared<AnimationClip>("Blocking");
  clip->SetCurve("", "localPosition.y", AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f));
  for (const char* channel : {"localScale.x", "localScale.y", "localScale.z"}) {
    clip->SetCurve("Cloud/Puff", channel, AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 2.0f));
  }
  Animator& animator = MakeAnimator(OneState(clip));
  engine::GameObject& root = animator.Owner();
  // The children are created after the animator but before the first step. The zero warnings
  // checked below show that paths need to resolve only once the clip plays.
  engine::GameObject& cloud = world().CreateObject("Cloud", &root);
  engine::GameObject& puff = world().CreateObject("Puff", &cloud);
  root.GetTransform().SetLocalPosition({4.0f, 0.0f, -2.0f});

  Step(15);
  // Fifteen frames are 0.5 s, so y is half way. x and z have no curve and must keep the values set
  // by hand, which a write of the whole vector from defaults would lose.
  ExpectVector(root.GetTransform().LocalPosition(), {4.0f, 0.5f, -2.0f});
  ExpectVector(puff.GetTransform().LocalScale(), {1.5f, 1.5f, 1.5f});
  // The object in the middle of the path only leads to the target and must not be scaled itself.
  ExpectVector(cloud.GetTransform().LocalScale(), {1.0f, 1.0f, 1.0f});
  EXPECT_EQ(log_.Count(LogLevel::Warning), 0u);

  Step(30);  // a loop later, half way again
  EXPECT_NEAR(root.GetTransform().LocalPosition().y, 0.5f, 1e-3f);
}

TEST_F(ClipTest, AClipTurnsAChildByItsLocalEulerAngles) {
  auto clip = std::make_shared<AnimationClip>("LookAround");
  clip->SetCurve("Head", "localEulerAngles.x", AnimationCurve::Constant(10.0f));
  clip->SetCurve("Head", "localEulerAngles.y", AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 60.0f));
  clip->SetCurve("Head", "localEulerAngles.z", AnimationCurve::Constant(0.0f));
  Animator& animator = MakeAnimator(OneState(clip));
  engine::GameObject& head = world().CreateObject("Head", &animator.Owner());

  Step(15);
  ExpectVector(head.GetTransform().LocalEulerAngles(), {10.0f, 30.0f, 0.0f});
  const Vector3 facing = head.GetTransform().LocalRotation() * Vector3::Forward();
  // The turn of 30 degrees about y must not change how far the head tips, so facing.y is
  // -sin(10°), about -0.174. Applying the two rotations in the other order would scale that by
  // cos(30°) to about -0.150.
  EXPECT_NEAR(facing.y, -std::sin(10.0f * 3.14159265f / 180.0f), 1e-4f)
      << "x tips the head about its own axis";
  EXPECT_EQ(log_.Count(LogLevel::Warning), 0u);
}

TEST_F(ClipTest, AFadeDrivesTheOpacityAndColourThatComponentsOffer) {
  auto fade = std::make_shared<AnimationClip>("FadeOut");
  fade->SetCurve("", "opacity", AnimationCurve::Linear(0.0f, 1.0f, 0.5f, 0.0f));
  fade->SetCurve("Panel", "color.a", AnimationCurve::Linear(0.0f, 1.0f, 0.5f, 0.0f));
  auto c = std::make_shared<AnimatorController>("Grid");
  c->AddTrigger("FadeOut");
  // This state has no clip, so nothing writes the opacity or the colour until the trigger fires.
  c->AddState({.name = "Shown"});
  c->AddState({.name = "Hidden", .clip = fade});
  c->AddTransition("Shown", {.to = "Hidden", .conditions = {{"FadeOut"}}});

  Animator& animator = MakeAnimator(c);
  auto& own = animator.Owner().AddComponent<FadeTarget>();
  engine::GameObject& panelObject = world().CreateObject("Panel", &animator.Owner());
  auto& panel = panelObject.AddComponent<FadeTarget>();
  panel.color = {0.2f, 0.4f, 0.6f, 1.0f};

  Step(5);
  EXPECT_EQ(own.Opacity(), 1.0f);
  animator.SetTrigger("FadeOut");
  // The frame that takes the transition leaves the new state at time zero. The next seven frames
  // cover 7/30 s of a 0.5 s fade, which is 7/15 of the way and leaves about 0.533.
  Step(1 + 7);  // the transition's frame, then 0.233 s
  EXPECT_NEAR(own.Opacity(), 1.0f - 7.0f / 15.0f, 1e-4f);
  EXPECT_NEAR(panel.color.a, 1.0f - 7.0f / 15.0f, 1e-4f);
  EXPECT_EQ(panel.color.r, 0.2f) << "channels the clip does not name keep their values";
  EXPECT_EQ(panel.color.g, 0.4f);
  EXPECT_EQ(panel.color.b, 0.6f);

  // This runs far past the end of the fade. The state does not ask for looping, so the last key
  // must hold at exactly 0 instead of starting again from 1.
  Step(30);
  EXPECT_EQ(own.Opacity(), 0.0f);
  EXPECT_EQ(panel.color.a, 0.0f);
}

TEST_F(ClipTest, CurvesThatLeadNowhereAreLoggedOnceWhileTheRestOfTheClipPlays) {
  auto clip = std::make_shared<AnimationClip>("Broken");
  clip->SetCurve("Missing/Child", "localScale.x", AnimationCurve::Constant(2.0f));
  clip->SetCurve("", "opacity", AnimationCurve::Constant(0.0f));
  // A property without a channel is refused as a whole. The scale check below shows that the 2 is
  // not spread over all three axes.
  clip->SetCurve("", "localScale", AnimationCurve::Constant(2.0f));
  clip->SetCurve("", "localPosition.w", AnimationCurve::Constant(2.0f));
  clip->SetCurve("", "localPosition.x", AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 3.0f));
  Animator& animator = MakeAnimator(OneState(clip), "Skunk");

  Step(10);
  EXPECT_NEAR(animator.Owner().GetTransform().LocalPosition().x, 1.0f, 1e-4f);
  ExpectVector(animator.Owner().GetTransform().LocalScale(), {1.0f, 1.0f, 1.0f});
  // Four bad curves give four warnings over ten frames, not forty. The good curve has meanwhile
  // reached 3 * 10/30 = 1.
  EXPECT_EQ(log_.Count(LogLevel::Warning), 4u);
  EXPECT_TRUE(log_.Contains(
      "Animator on 'Skunk', state 'Broken', clip 'Broken': no object at path 'Missing/Child'"));
  EXPECT_TRUE(log_.Contains("'Skunk' offers no property 'opacity'"));
  EXPECT_TRUE(log_.Contains("'localScale' at '.' names no channel"));
  EXPECT_TRUE(log_.Contains("'localPosition.w' at '.' names no channel"));
}

TEST_F(ClipTest, AnimatorsSharingAClipDriveOnlyTheirOwnObjectsAndOutliveTheirTargets) {
  auto clip = std::make_shared<AnimationClip>("Bob");
  clip->SetCurve("", "localPosition.y", AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f));
  clip->SetCurve("Body", "opacity", AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f));
  const auto controller = OneState(clip);
  Animator& first = MakeAnimator(controller, "First");
  Animator& second = MakeAnimator(controller, "Second");
  auto& firstBody = world().CreateObject("Body", &first.Owner()).AddComponent<FadeTarget>();
  world().CreateObject("Body", &second.Owner()).AddComponent<FadeTarget>();
  Step();
  // The start is given as a fraction of the clip, which equals seconds here because the clip lasts
  // one second. Three more frames bring the second animator to 0.5 + 0.1 = 0.6, while the first,
  // sharing the same controller, stands at 4/30.
  second.Play("Bob", 0, 0.5f);
  Step(3);

  EXPECT_NEAR(first.Owner().GetTransform().LocalPosition().y, 4.0f / 30.0f, 1e-4f);
  EXPECT_NEAR(second.Owner().GetTransform().LocalPosition().y, 0.6f, 1e-4f);
  EXPECT_NEAR(firstBody.Opacity(), 1.0f - 4.0f / 30.0f, 1e-4f);

  // The opacity curve loses its target while playing. The position curve must go on to 0.7, and
  // the loss must not be logged like a path that never resolved.
  world().Destroy(*second.Owner().FindChild("Body"));
  Step(3);
  EXPECT_NEAR(second.Owner().GetTransform().LocalPosition().y, 0.7f, 1e-4f);
  EXPECT_EQ(log_.Count(LogLevel::Warning), 0u);
}

}  // namespace
}  // namespace anim_tests
