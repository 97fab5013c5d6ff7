#pragma once
// Keeps an animal's idle lively: on entering the idle state it picks one of the
// idle variants, near the end of every loop it may step to a neighbouring one, and
// it glides the state machine's "IdleState" float toward the chosen variant. With
// calm motion (a grown-ups' setting) the animal moves at kCalmSpeed.

#include "engine/anim/state_machine_behaviour.h"

namespace game {

class IdleBehaviour final : public engine::StateMachineBehaviour {
 public:
  static constexpr float kCalmSpeed = 0.5f;

  explicit IdleBehaviour(int variants = 3) : numberOfIdleAnimations(variants) {}

  void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;
  void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;

  float transitionDamping = 0.4f;
  int numberOfIdleAnimations = 3;
  int idleAnimation = 0;

 private:
  void StepVariant();
};

}  // namespace game
