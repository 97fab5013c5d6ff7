#include "game/scenes/puzzle_animations.h"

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

std::shared_ptr<AnimationClip> Clip(const char* name) { return std::make_shared<AnimationClip>(name); }

AnimatorTransitionDefinition On(const char* to, const char* trigger, float duration = 0.0f) {
  AnimatorTransitionDefinition t;
  t.to = to;
  t.conditions = {AnimatorCondition{trigger, engine::ConditionMode::If, 0.0f}};
  t.duration = duration;
  return t;
}

}  // namespace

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

std::shared_ptr<const AnimatorController> BlockerController() {
  static const std::shared_ptr<const AnimatorController> controller = [] {
    auto c = std::make_shared<AnimatorController>();
    c->AddTrigger("Block");
    c->AddTrigger("Unblock");
    // At rest the cloud breathes gently, so a child sees which cells carry one.
    auto idle = Clip("Idle");
    idle->SetCurve("Cloud", "localScale.x", AnimationCurve({{0.0f, 1.0f}, {1.0f, 1.06f}, {2.0f, 1.0f}}));
    idle->SetCurve("Cloud", "localScale.z", AnimationCurve({{0.0f, 1.0f}, {1.0f, 1.06f}, {2.0f, 1.0f}}));
    idle->SetCurve("Cloud", "localPosition.y", AnimationCurve({{0.0f, 0.55f}, {1.0f, 0.6f}, {2.0f, 0.55f}}));
    // Over a skunk it swells and bobs, clearly at work.
    auto blocking = Clip("Blocking");
    blocking->SetCurve("Cloud", "localScale.x", AnimationCurve({{0.0f, 1.25f}, {0.4f, 1.45f}, {0.8f, 1.25f}}));
    blocking->SetCurve("Cloud", "localScale.y", AnimationCurve({{0.0f, 1.3f}, {0.4f, 1.1f}, {0.8f, 1.3f}}));
    blocking->SetCurve("Cloud", "localScale.z", AnimationCurve({{0.0f, 1.25f}, {0.4f, 1.45f}, {0.8f, 1.25f}}));
    blocking->SetCurve("Cloud", "localPosition.y", AnimationCurve({{0.0f, 0.75f}, {0.4f, 0.9f}, {0.8f, 0.75f}}));
    c->AddState(AnimatorStateDefinition{"Idle", idle, 1.0f, true});
    c->AddState(AnimatorStateDefinition{"Blocking", blocking, 1.0f, true});
    c->AddTransition("Idle", On("Blocking", "Block", 0.15f));
    c->AddTransition("Blocking", On("Idle", "Unblock", 0.2f));
    return c;
  }();
  return controller;
}

std::shared_ptr<const AnimatorController> AnimalController() {
  static const std::shared_ptr<const AnimatorController> controller = [] {
    auto c = std::make_shared<AnimatorController>();
    c->AddTrigger("ChangeState");
    c->AddFloat("IdleState");
    // A hop, a sway and a look around, in one loop the idle variants step through.
    auto free = Clip("Free");
    free->SetCurve("Model", "localPosition.y",
                   AnimationCurve({{0.0f, 0.0f}, {0.25f, 0.18f}, {0.5f, 0.0f}, {1.5f, 0.0f}, {1.75f, 0.1f}, {2.0f, 0.0f},
                                   {3.0f, 0.0f}}));
    free->SetCurve("Model", "localScale.y",
                   AnimationCurve({{0.0f, 1.0f}, {0.1f, 0.9f}, {0.25f, 1.06f}, {0.5f, 1.0f}, {2.2f, 1.0f}, {2.6f, 1.04f},
                                   {3.0f, 1.0f}}));
    free->SetCurve("Model", "localScale.x",
                   AnimationCurve({{0.0f, 1.0f}, {0.1f, 1.08f}, {0.25f, 0.96f}, {0.5f, 1.0f}, {3.0f, 1.0f}}));
    // Under a cloud the animal ducks down and wobbles.
    auto covered = Clip("Covered");
    covered->SetCurve("Model", "localScale.y", AnimationCurve({{0.0f, 0.72f}, {0.5f, 0.78f}, {1.0f, 0.72f}}));
    covered->SetCurve("Model", "localScale.x", AnimationCurve({{0.0f, 1.12f}, {0.5f, 1.06f}, {1.0f, 1.12f}}));
    covered->SetCurve("Model", "localPosition.y", AnimationCurve::Constant(0.0f));
    c->AddState(AnimatorStateDefinition{"Free", free, 1.0f, true});
    c->AddState(AnimatorStateDefinition{"Covered", covered, 1.0f, true});
    c->AddTransition("Free", On("Covered", "ChangeState", 0.2f));
    c->AddTransition("Covered", On("Free", "ChangeState", 0.2f));
    c->AddBehaviour<IdleBehaviour>("Free", 3);
    c->AddBehaviour<ParticleBehaviour>("Covered");
    return c;
  }();
  return controller;
}

}  // namespace game
