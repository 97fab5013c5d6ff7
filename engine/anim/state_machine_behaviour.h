#pragma once
// Game code attached to a state of an animator controller. Each animator makes its
// own instances from the controller's factories, so a behaviour may keep per-object
// fields; the animator owns them and passes itself to every call.

#include "engine/anim/animator_state_info.h"

namespace engine {

class Animator;

class StateMachineBehaviour {
 public:
  StateMachineBehaviour() = default;
  StateMachineBehaviour(const StateMachineBehaviour&) = delete;
  StateMachineBehaviour& operator=(const StateMachineBehaviour&) = delete;
  virtual ~StateMachineBehaviour() = default;

  // The state has become the current one.
  virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/) {}
  // Every animator update while the state is the current one, after its time has advanced.
  virtual void OnStateUpdate(Animator& /*animator*/, const AnimatorStateInfo& /*state*/) {}
  // The state has stopped being the current one.
  virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*state*/) {}
};

}  // namespace engine
