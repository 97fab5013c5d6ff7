/*
 * Chooses which idle variant an animal plays. Entering the state draws one and sets it without
 * damping; each update may then step the choice near the loop's end and eases the animator's float
 * toward it.
 */
#include "game/puzzle/idle_behaviour.h"

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/random.h"
#include "engine/scene/world.h"

#include "game/state/game_manager.h"

namespace game {
namespace {
constexpr const char* kIdleState = "IdleState";

// Read on every idle frame, so that a setting changed meanwhile shows at once.
void FollowCalmMotion(engine::Animator& animator) {
  animator.SetSpeed(GameManager::CalmMotion() ? IdleBehaviour::kCalmSpeed : 1.0f);
}
}  // namespace

void IdleBehaviour::OnStateEnter(engine::Animator& animator,
                                 const engine::AnimatorStateInfo& /*state*/) {
  FollowCalmMotion(animator);
  idleAnimation = engine::Random::Range(0, numberOfIdleAnimations);
  animator.SetFloat(kIdleState, static_cast<float>(idleAnimation));
}

void IdleBehaviour::OnStateUpdate(engine::Animator& animator,
                                  const engine::AnimatorStateInfo& state) {
  FollowCalmMotion(animator);
  // Drops the whole loops already played: a normalized time of 2.99 leaves 0.99, which is past the
  // threshold, while 3.10 leaves 0.10.
  const float loopPart = state.normalizedTime - std::floor(state.normalizedTime);
  if (loopPart > 0.98f) StepVariant();
  animator.SetFloat(kIdleState, static_cast<float>(idleAnimation), transitionDamping,
                    animator.GetWorld().Clock().DeltaTime());
}

void IdleBehaviour::StepVariant() {
  // The ends only step inward. With three variants 0 and 2 both go to 1, and from 1 a draw decides
  // between down, up and staying; a single variant stays at 0.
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
