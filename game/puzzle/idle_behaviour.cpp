/*
 * Chooses an idle variant and feeds it to the animator as a float. Entering the state sets the
 * float at once, while later updates damp it toward idleAnimation.
 */
#include "game/puzzle/idle_behaviour.h"

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/random.h"
#include "engine/scene/world.h"

namespace game {
namespace {
constexpr const char* kIdleState = "IdleState";
}

void IdleBehaviour::OnStateEnter(engine::Animator& animator,
                                 const engine::AnimatorStateInfo& /*state*/) {
  idleAnimation = engine::Random::Range(0, numberOfIdleAnimations);
  animator.SetFloat(kIdleState, static_cast<float>(idleAnimation));
}

void IdleBehaviour::OnStateUpdate(engine::Animator& animator,
                                  const engine::AnimatorStateInfo& state) {
  // The whole part of normalizedTime counts finished loops: 2.99 leaves 0.99, which is past 0.98
  // and so calls StepVariant.
  const float loopPart = state.normalizedTime - std::floor(state.normalizedTime);
  if (loopPart > 0.98f) StepVariant();
  animator.SetFloat(kIdleState, static_cast<float>(idleAnimation), transitionDamping,
                    animator.GetWorld().Clock().DeltaTime());
}

void IdleBehaviour::StepVariant() {
  // The end variants can only step inward. With 3 variants, 0 and 2 go to 1, while 1 may go either
  // way or stay.
  if (idleAnimation == 0) {
    idleAnimation = numberOfIdleAnimations > 1 ? 1 : 0;
  } else if (idleAnimation == numberOfIdleAnimations - 1) {
    --idleAnimation;
  } else {
    const int draw = engine::Random::Range(0, 3);
    if (draw == 1) ++idleAnimation;
    if (draw == 0) --idleAnimation;
  }
}

}  // namespace game
