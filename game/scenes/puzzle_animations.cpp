/*
 * Builds three animator controllers in code: one fades an object's opacity, one moves a cloud, one
 * plays an animal's idle and covered motions. Each is made on the first call and then shared as a
 * constant, so callers get the same instance. Triggers switch the states, and the animal's idle
 * variants also follow the IdleState number. The animal clips start from a common resting pose and
 * replace just the curves they need.
 */
#include "game/scenes/puzzle_animations.h"

#include <array>

#include "engine/anim/animation_clip.h"
#include "engine/core/animation_curve.h"

#include "game/puzzle/idle_behaviour.h"
#include "game/puzzle/particle_behaviour.h"

namespace game {
namespace {

using engine::AnimationClip;
using engine::AnimationCurve;
using engine::AnimatorCondition;
using engine::AnimatorController;
using engine::AnimatorStateDefinition;
using engine::AnimatorTransitionDefinition;
using engine::Keyframe;

std::shared_ptr<AnimationClip> Clip(const char* name) {
  return std::make_shared<AnimationClip>(name);
}

// A transition to the state `to` when the trigger is set. The default duration of 0 switches at
// once, without a blend.
AnimatorTransitionDefinition On(const char* to, const char* trigger, float duration = 0.0f) {
  AnimatorTransitionDefinition t;
  t.to = to;
  t.conditions = {AnimatorCondition{trigger, engine::ConditionMode::If, 0.0f}};
  t.duration = duration;
  return t;
}

// To the idle variant numbered `variant` once IdleState is nearer to it than to any other.
AnimatorTransitionDefinition Near(const char* to, float variant) {
  // Variant 2, for example, needs IdleState above 1.5 and below 2.5. Both bounds are strict, so at
  // exactly 1.5 neither neighbour is asked for and the state already playing goes on.
  AnimatorTransitionDefinition t;
  t.to = to;
  t.conditions = {AnimatorCondition{"IdleState", engine::ConditionMode::Greater, variant - 0.5f},
                  AnimatorCondition{"IdleState", engine::ConditionMode::Less, variant + 0.5f}};
  t.duration = 0.3f;
  return t;
}

// Every animal clip drives the same values, so that a blend from any of them to
// any other brings the parts it leaves still back to rest.
constexpr const char* kModel = "Model";
// Head and tail lie under Model, so a turn, hop or squash of the model carries them along, and
// their own curves add to it.
constexpr const char* kHead = "Model/Head";
constexpr const char* kTail = "Model/Tail";

// Sets all three axes together. On a clip from AnimalClip these take the place of the resting
// curves, so an axis meant to stay still is passed as a constant 0.
void Turn(AnimationClip& clip, const char* path, AnimationCurve x, AnimationCurve y,
          AnimationCurve z) {
  clip.SetCurve(path, "localEulerAngles.x", std::move(x));
  clip.SetCurve(path, "localEulerAngles.y", std::move(y));
  clip.SetCurve(path, "localEulerAngles.z", std::move(z));
}

// Lays down the resting pose as 13 curves: the model's height and three scales, and three angles
// each for model, head and tail. A clip then overrides some of them. The length is set outright
// because the keys may end sooner: the hop's last key is at 1.5 of 2 seconds, and the remainder is
// a pause before the loop.
std::shared_ptr<AnimationClip> AnimalClip(const char* name, float seconds) {
  auto clip = Clip(name);
  clip->SetLength(seconds);
  const AnimationCurve still = AnimationCurve::Constant(0.0f);
  const AnimationCurve one = AnimationCurve::Constant(1.0f);
  clip->SetCurve(kModel, "localPosition.y", still);
  clip->SetCurve(kModel, "localScale.x", one);
  clip->SetCurve(kModel, "localScale.y", one);
  clip->SetCurve(kModel, "localScale.z", one);
  for (const char* path : {kModel, kHead, kTail}) Turn(*clip, path, still, still, still);
  return clip;
}

// Turns the head to one side, then the other, with a little tilt.
std::shared_ptr<AnimationClip> LookAroundClip() {
  auto clip = AnimalClip("LookAround", 3.0f);
  // The head holds 50 degrees to one side from 0.7 to 1.3 and to the other from 1.9 to 2.5. The
  // tilt peaks at 1.0 and 2.2, the middle of each hold. Every curve starts and ends at 0, so the
  // loop has no jump.
  Turn(*clip, kHead, AnimationCurve::Constant(0.0f),
       AnimationCurve({{0.0f, 0.0f},
                       {0.3f, 0.0f},
                       {0.7f, 50.0f},
                       {1.3f, 50.0f},
                       {1.9f, -50.0f},
                       {2.5f, -50.0f},
                       {2.9f, 0.0f}}),
       AnimationCurve({{0.0f, 0.0f}, {1.0f, 8.0f}, {2.2f, -8.0f}, {3.0f, 0.0f}}));
  clip->SetCurve(kModel, "localScale.y",
                 AnimationCurve({{0.0f, 1.0f}, {1.5f, 1.03f}, {3.0f, 1.0f}}));
  return clip;
}

// Two hops, squashing before take-off and on landing, stretched in the air and
// twisting a little, so that a hop shows from above too. They stay low: seen from
// the camera's tilt, an animal in the air looks as if it stood further up the board.
std::shared_ptr<AnimationClip> HopClip() {
  constexpr float kHopHeight = 0.15f;
  auto clip = AnimalClip("Hop", 2.0f);
  // The second hop is the first one 0.65 seconds later: take-off at 0.15 and 0.8, top at 0.4 and
  // 1.05, landing at 0.65 and 1.3. The stretch, bulge and twist below are timed to these moments,
  // so they must move together.
  clip->SetCurve(kModel, "localPosition.y",
                 AnimationCurve({{0.0f, 0.0f},
                                 {0.15f, 0.0f},
                                 {0.4f, kHopHeight},
                                 {0.65f, 0.0f},
                                 {0.8f, 0.0f},
                                 {1.05f, kHopHeight},
                                 {1.3f, 0.0f}}));
  // Lowest at 0.12, just before take-off, and tallest at 0.3 on the way up. The landing squash at
  // 0.67 is held until 0.8, where it serves as the crouch for the second hop.
  const AnimationCurve stretch({{0.0f, 1.0f},
                                {0.12f, 0.75f},
                                {0.3f, 1.2f},
                                {0.55f, 1.0f},
                                {0.67f, 0.8f},
                                {0.8f, 0.78f},
                                {0.95f, 1.2f},
                                {1.2f, 1.0f},
                                {1.32f, 0.8f},
                                {1.5f, 1.0f}});
  // Has the same key times as the stretch and runs against it, which roughly keeps the animal's
  // volume: at 0.12 it is 0.75 x 1.15 x 1.15, about 0.99, and at 0.3 it is 1.2 x 0.9 x 0.9, about
  // 0.97.
  const AnimationCurve bulge({{0.0f, 1.0f},
                              {0.12f, 1.15f},
                              {0.3f, 0.9f},
                              {0.55f, 1.0f},
                              {0.67f, 1.12f},
                              {0.8f, 1.12f},
                              {0.95f, 0.9f},
                              {1.2f, 1.0f},
                              {1.32f, 1.12f},
                              {1.5f, 1.0f}});
  clip->SetCurve(kModel, "localScale.y", stretch);
  clip->SetCurve(kModel, "localScale.x", bulge);
  clip->SetCurve(kModel, "localScale.z", bulge);
  // The twist happens in the air: out to 25 degrees during the first hop, held through the
  // landing, and back during the second.
  Turn(*clip, kModel, AnimationCurve::Constant(0.0f),
       AnimationCurve({{0.0f, 0.0f}, {0.15f, 0.0f}, {0.6f, 25.0f}, {0.8f, 25.0f}, {1.25f, 0.0f}}),
       AnimationCurve::Constant(0.0f));
  return clip;
}

// The tail swings from side to side and the hips sway against it.
std::shared_ptr<AnimationClip> WagClip() {
  auto clip = AnimalClip("Wag", 1.6f);
  // One full wag takes 0.4 seconds. The tail is back at 0 by 1.4, which leaves a short rest before
  // the clip repeats at 1.6.
  Turn(*clip, kTail, AnimationCurve::Constant(0.0f),
       AnimationCurve({{0.0f, 0.0f},
                       {0.2f, 35.0f},
                       {0.4f, -35.0f},
                       {0.6f, 35.0f},
                       {0.8f, -35.0f},
                       {1.0f, 35.0f},
                       {1.2f, -35.0f},
                       {1.4f, 0.0f}}),
       AnimationCurve::Constant(0.0f));
  // Shares the tail's key times with the sign reversed. As the tail hangs under the model, its 35
  // degrees show as about 29 once the hips' 6 are taken off. The roll runs at half the pace of the
  // sway.
  Turn(*clip, kModel, AnimationCurve::Constant(0.0f),
       AnimationCurve({{0.0f, 0.0f},
                       {0.2f, -6.0f},
                       {0.4f, 6.0f},
                       {0.6f, -6.0f},
                       {0.8f, 6.0f},
                       {1.0f, -6.0f},
                       {1.2f, 6.0f},
                       {1.4f, 0.0f}}),
       AnimationCurve({{0.0f, 0.0f}, {0.4f, 4.0f}, {0.8f, -4.0f}, {1.2f, 4.0f}, {1.4f, 0.0f}}));
  return clip;
}

// Leans forward, nose to the ground, and sniffs in quick nods, then to either side.
std::shared_ptr<AnimationClip> SniffClip() {
  auto clip = AnimalClip("Sniff", 2.4f);
  // The lean is complete at 0.4, when the nods begin, and lasts until 2.0, when the head is done
  // looking aside.
  Turn(*clip, kModel, AnimationCurve({{0.0f, 0.0f}, {0.4f, 20.0f}, {2.0f, 20.0f}, {2.4f, 0.0f}}),
       AnimationCurve::Constant(0.0f), AnimationCurve::Constant(0.0f));
  // The nods add to the body's lean of 20 degrees, so the nose swings between about 26 and 42
  // degrees down. There are three of them, 0.24 seconds apart, and the pitch then stays at 6 while
  // the head turns to either side.
  Turn(*clip, kHead,
       AnimationCurve({{0.0f, 0.0f},
                       {0.4f, 0.0f},
                       {0.52f, 22.0f},
                       {0.64f, 6.0f},
                       {0.76f, 22.0f},
                       {0.88f, 6.0f},
                       {1.0f, 22.0f},
                       {1.12f, 6.0f},
                       {2.0f, 6.0f},
                       {2.4f, 0.0f}}),
       AnimationCurve({{0.0f, 0.0f}, {1.12f, 0.0f}, {1.4f, 25.0f}, {1.7f, -25.0f}, {2.0f, 0.0f}}),
       AnimationCurve::Constant(0.0f));
  return clip;
}

// Under a cloud the animal ducks down and wobbles.
std::shared_ptr<AnimationClip> CoveredClip() {
  // Unlike the idle clips this one begins away from rest, already squashed to 0.72, and relies on
  // the blend into its state to get there smoothly. First and last keys match, so it loops evenly.
  // The z scale stays at 1, so the wobble goes sideways only.
  auto clip = AnimalClip("Covered", 1.0f);
  clip->SetCurve(kModel, "localScale.y",
                 AnimationCurve({{0.0f, 0.72f}, {0.5f, 0.78f}, {1.0f, 0.72f}}));
  clip->SetCurve(kModel, "localScale.x",
                 AnimationCurve({{0.0f, 1.12f}, {0.5f, 1.06f}, {1.0f, 1.12f}}));
  return clip;
}

struct IdleVariant {
  const char* state;
  std::shared_ptr<AnimationClip> (*make)();
};

// In the order IdleState counts them; the behaviour steps only between neighbours.
const std::array<IdleVariant, 4>& IdleVariants() {
  // The position in this array is the IdleState value that selects the variant: 0 looks around, 1
  // hops, 2 wags, 3 sniffs. The first is also the one an animal returns to from under a cloud.
  static const std::array<IdleVariant, 4> variants = {{{"FreeLookAround", LookAroundClip},
                                                       {"FreeHop", HopClip},
                                                       {"FreeWag", WagClip},
                                                       {"FreeSniff", SniffClip}}};
  return variants;
}

}  // namespace

// Shown is left on the first FadeOut and has no way back in; from then on the object alternates
// between Hidden and Showing. FadeIn has an effect only in Hidden, and FadeOut only in the other
// two states.
std::shared_ptr<const AnimatorController> FadeController() {
  static const std::shared_ptr<const AnimatorController> controller = [] {
    auto c = std::make_shared<AnimatorController>();
    c->AddTrigger("FadeOut");
    c->AddTrigger("FadeIn");
    auto shown = Clip("Shown");
    shown->SetCurve("", "opacity", AnimationCurve::Constant(1.0f));
    shown->SetLength(1.0f);
    auto fadeOut = Clip("FadeOut");
    fadeOut->SetCurve("", "opacity", AnimationCurve::EaseInOut(0.0f, 1.0f, 0.8f, 0.0f));
    auto fadeIn = Clip("FadeIn");
    // Starts at the 0 where the fade-out ends, so the unblended switch from a finished Hidden does
    // not show.
    fadeIn->SetCurve("", "opacity", AnimationCurve::EaseInOut(0.0f, 0.0f, 0.8f, 1.0f));
    c->AddState(AnimatorStateDefinition{"Shown", shown, 1.0f, true});
    c->AddState(AnimatorStateDefinition{"Hidden", fadeOut, 1.0f, false});
    c->AddState(AnimatorStateDefinition{"Showing", fadeIn, 1.0f, false});
    c->AddTransition("Shown", On("Hidden", "FadeOut"));
    c->AddTransition("Showing", On("Hidden", "FadeOut"));
    c->AddTransition("Hidden", On("Showing", "FadeIn"));
    return c;
  }();
  return controller;
}

// Two looping states, with Block leading to one and Unblock back to the other.
std::shared_ptr<const AnimatorController> BlockerController() {
  static const std::shared_ptr<const AnimatorController> controller = [] {
    auto c = std::make_shared<AnimatorController>();
    c->AddTrigger("Block");
    c->AddTrigger("Unblock");
    // At rest the cloud breathes gently, so a child sees which cells carry one.
    auto idle = Clip("Idle");
    idle->SetCurve("Cloud", "localScale.x",
                   AnimationCurve({{0.0f, 1.0f}, {1.0f, 1.06f}, {2.0f, 1.0f}}));
    idle->SetCurve("Cloud", "localScale.z",
                   AnimationCurve({{0.0f, 1.0f}, {1.0f, 1.06f}, {2.0f, 1.0f}}));
    idle->SetCurve("Cloud", "localPosition.y",
                   AnimationCurve({{0.0f, 0.55f}, {1.0f, 0.6f}, {2.0f, 0.55f}}));
    // Over a skunk it swells and bobs, clearly at work.
    auto blocking = Clip("Blocking");
    // The cloud widens to 1.45 while it flattens to 1.1, then the reverse, in 0.8 seconds against
    // the idle state's 2.
    blocking->SetCurve("Cloud", "localScale.x",
                       AnimationCurve({{0.0f, 1.25f}, {0.4f, 1.45f}, {0.8f, 1.25f}}));
    blocking->SetCurve("Cloud", "localScale.y",
                       AnimationCurve({{0.0f, 1.3f}, {0.4f, 1.1f}, {0.8f, 1.3f}}));
    blocking->SetCurve("Cloud", "localScale.z",
                       AnimationCurve({{0.0f, 1.25f}, {0.4f, 1.45f}, {0.8f, 1.25f}}));
    blocking->SetCurve("Cloud", "localPosition.y",
                       AnimationCurve({{0.0f, 0.75f}, {0.4f, 0.9f}, {0.8f, 0.75f}}));
    c->AddState(AnimatorStateDefinition{"Idle", idle, 1.0f, true});
    c->AddState(AnimatorStateDefinition{"Blocking", blocking, 1.0f, true});
    // The short blends bridge the gap between the two loops, which start at different values: the
    // cloud's height, for one, goes from 0.55 to 0.75.
    c->AddTransition("Idle", On("Blocking", "Block", 0.15f));
    c->AddTransition("Blocking", On("Idle", "Unblock", 0.2f));
    return c;
  }();
  return controller;
}

// Joins the four idle variants and Covered into one looping set of states.
std::shared_ptr<const AnimatorController> AnimalController() {
  static const std::shared_ptr<const AnimatorController> controller = [] {
    auto c = std::make_shared<AnimatorController>();
    c->AddTrigger("ChangeState");
    c->AddFloat("IdleState");
    const auto& idles = IdleVariants();
    for (std::size_t i = 0; i < idles.size(); ++i) {
      c->AddState(AnimatorStateDefinition{idles[i].state, idles[i].make(), 1.0f, true});
    }
    c->AddState(AnimatorStateDefinition{"Covered", CoveredClip(), 1.0f, true});
    for (std::size_t i = 0; i < idles.size(); ++i) {
      // The same trigger leads into Covered and out of it, so it has to be set once for each
      // change: a second one while the animal is still covered would uncover it.
      c->AddTransition(idles[i].state, On("Covered", "ChangeState", 0.2f));
      // IdleState glides between whole numbers; the variant nearest to it plays.
      for (std::size_t j = 0; j < idles.size(); ++j) {
        // Links each variant to the three others, 12 transitions in all, and not just to its
        // neighbours. A variant gets none to itself, which would restart it.
        if (i != j) c->AddTransition(idles[i].state, Near(idles[j].state, static_cast<float>(j)));
      }
    }
    // The return goes to the first variant whatever IdleState holds. If that is 3, the transition
    // from there to FreeSniff applies next.
    c->AddTransition("Covered", On(idles.front().state, "ChangeState", 0.2f));
    // The loops above follow the array's size, but the names are listed by hand here, so a new
    // variant has to be added to this list as well.
    c->AddBehaviour<IdleBehaviour>({idles[0].state, idles[1].state, idles[2].state, idles[3].state},
                                   static_cast<int>(idles.size()));
    // Attached to Covered alone, so the idle variants run without it.
    c->AddBehaviour<ParticleBehaviour>("Covered");
    return c;
  }();
  return controller;
}

}  // namespace game
