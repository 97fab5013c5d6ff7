#pragma once
// The definition of an animation state machine: parameters, states with their
// clips and behaviours, and the transitions between states. It is built once in
// code and shared, read-only, by every animator that plays it; each animator keeps
// its own parameter values, current state and behaviour instances.
//
// Names are resolved as the definition is built, so add parameters and states
// before the transitions and behaviours that name them. A faulty entry is logged
// and left out; the rest of the definition stands.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/anim/state_machine_behaviour.h"

namespace engine {

enum class AnimatorParameterType { Trigger, Bool, Float, Int };

// "trigger", "bool", "float" or "int", for messages.
[[nodiscard]] const char* ParameterTypeName(AnimatorParameterType type);

struct AnimatorParameter {
  std::string name{};
  AnimatorParameterType type = AnimatorParameterType::Trigger;
  bool defaultBool = false;
  float defaultFloat = 0.0f;
  int defaultInt = 0;
};

struct AnimatorStateDefinition {
  std::string name{};
  // Empty for a state without motion; such a state lasts one second per run.
  std::shared_ptr<const AnimationClip> clip{};
  float speed = 1.0f;
  // A state that does not loop holds its clip's last values once it has played.
  bool loop = false;
};

// If and IfNot test a bool (If also a trigger); Greater and Less a float or an
// int; Equals and NotEqual an int.
enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
  std::string parameter{};
  ConditionMode mode = ConditionMode::If;
  float threshold = 0.0f;
};

struct AnimatorTransitionDefinition {
  std::string to{};
  // All must hold. The triggers among them are used up when the transition fires.
  std::vector<AnimatorCondition> conditions{};
  // The source state's normalised time from which the transition may fire. In a
  // looping state a value below 1 is met once per run, when the time passes it.
  std::optional<float> exitTime{};
  // Seconds of linear blend from the source state's values to the destination's;
  // 0 switches at once.
  float duration = 0.0f;
  // Only for transitions from any state: whether it may fire into the state that
  // is already current (which restarts it).
  bool canTransitionToSelf = false;
};

class AnimatorController {
 public:
  using BehaviourFactory = std::function<std::unique_ptr<StateMachineBehaviour>()>;

  struct Condition {
    std::size_t parameter;
    ConditionMode mode;
    float threshold;
  };
  struct Transition {
    std::size_t to;
    std::vector<Condition> conditions;
    std::optional<float> exitTime;
    float duration;
    bool canTransitionToSelf;
  };
  struct Behaviour {
    BehaviourFactory factory;
    std::vector<std::size_t> states;  // the states it runs in
  };
  struct State {
    AnimatorStateDefinition definition;
    std::uint32_t nameHash;
    std::vector<std::size_t> behaviours;  // into Behaviours(), in the order added
    std::vector<Transition> transitions;  // from this state, in the order added
  };

  explicit AnimatorController(std::string name = {}) : name_(std::move(name)) {}

  [[nodiscard]] const std::string& Name() const { return name_; }

  void AddTrigger(std::string name);
  void AddBool(std::string name, bool defaultValue = false);
  void AddFloat(std::string name, float defaultValue = 0.0f);
  void AddInteger(std::string name, int defaultValue = 0);

  // The first state added is the default one until SetDefaultState names another.
  void AddState(AnimatorStateDefinition state);
  void SetDefaultState(std::string_view name);

  // Each animator calls the factory once, when it takes up this controller.
  void AddBehaviourFactory(std::string_view state, BehaviourFactory factory);
  // One behaviour for a group of states, as if they were one state with several
  // motions: each animator makes one instance for them all, entered when the
  // machine comes into the group from outside it, updated in each of its states
  // and exited when the machine leaves the group. A move between two states of
  // the group neither exits nor enters it. Names that are no state are logged and
  // skipped.
  void AddBehaviourFactory(std::initializer_list<std::string_view> states,
                           BehaviourFactory factory);
  // Behaviours of type B made from copies of the arguments given here.
  template <typename B, typename... Args>
  void AddBehaviour(std::string_view state, Args... args) {
    AddBehaviourFactory(state, Factory<B>(std::move(args)...));
  }
  template <typename B, typename... Args>
  void AddBehaviour(std::initializer_list<std::string_view> states, Args... args) {
    AddBehaviourFactory(states, Factory<B>(std::move(args)...));
  }

  // Transitions are tried in the order added, those from any state first.
  void AddTransition(std::string_view from, AnimatorTransitionDefinition transition);
  void AddAnyStateTransition(AnimatorTransitionDefinition transition);

  [[nodiscard]] std::optional<std::size_t> FindState(std::string_view name) const;
  [[nodiscard]] std::optional<std::size_t> FindParameter(std::string_view name) const;
  [[nodiscard]] const std::vector<State>& States() const { return states_; }
  [[nodiscard]] const std::vector<AnimatorParameter>& Parameters() const { return parameters_; }
  [[nodiscard]] const std::vector<Behaviour>& Behaviours() const { return behaviours_; }
  [[nodiscard]] const std::vector<Transition>& AnyStateTransitions() const {
    return anyStateTransitions_;
  }
  // Meaningless while there are no states.
  [[nodiscard]] std::size_t DefaultState() const { return defaultState_; }

 private:
  template <typename B, typename... Args>
  static BehaviourFactory Factory(Args... args) {
    return [... copies = std::move(args)]() -> std::unique_ptr<StateMachineBehaviour> {
      return std::make_unique<B>(copies...);
    };
  }
  void AddParameter(AnimatorParameter parameter);
  [[nodiscard]] std::optional<Transition> Resolve(std::string_view from,
                                                  AnimatorTransitionDefinition&& definition) const;
  void Warn(const std::string& message) const;

  std::string name_;
  std::vector<AnimatorParameter> parameters_;
  std::vector<State> states_;
  std::vector<Behaviour> behaviours_;
  std::vector<Transition> anyStateTransitions_;
  std::size_t defaultState_ = 0;
};

}  // namespace engine
