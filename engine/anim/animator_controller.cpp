/*
 * Builds the state machine definition piece by piece, turning each name into an index the moment
 * it is given. States and parameters are only ever appended, so an index stored in a transition or
 * a behaviour entry stays valid as the definition grows. Transitions of both kinds pass through
 * one resolving step, which hands back either a complete entry or nothing, and the caller stores
 * it only in the first case. Most faults drop the entry, but a bad speed, duration or float
 * default is replaced by a usable value and the entry is kept.
 */
#include "engine/anim/animator_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace engine {
namespace {

const char* ModeName(ConditionMode mode) {
  switch (mode) {
    case ConditionMode::If:
      return "If";
    case ConditionMode::IfNot:
      return "IfNot";
    case ConditionMode::Greater:
      return "Greater";
    case ConditionMode::Less:
      return "Less";
    case ConditionMode::Equals:
      return "Equals";
    case ConditionMode::NotEqual:
      return "NotEqual";
  }
  // Reached only by a value that is none of the enumerators; every named mode returns above.
  return "?";
}

bool ModeFits(ConditionMode mode, AnimatorParameterType type) {
  switch (type) {
    case AnimatorParameterType::Trigger:
      return mode == ConditionMode::If;
    case AnimatorParameterType::Bool:
      return mode == ConditionMode::If || mode == ConditionMode::IfNot;
    case AnimatorParameterType::Float:
      return mode == ConditionMode::Greater || mode == ConditionMode::Less;
    case AnimatorParameterType::Int:
      // Tested by exclusion, so a mode added to ConditionMode is accepted for an int until it is
      // ruled out here.
      return mode != ConditionMode::If && mode != ConditionMode::IfNot;
  }
  return false;
}

}  // namespace

const char* ParameterTypeName(AnimatorParameterType type) {
  switch (type) {
    case AnimatorParameterType::Trigger:
      return "trigger";
    case AnimatorParameterType::Bool:
      return "bool";
    case AnimatorParameterType::Float:
      return "float";
    case AnimatorParameterType::Int:
      return "int";
  }
  return "?";
}

void AnimatorController::Warn(const std::string& message) const {
  Log::Warning("Animator controller '" + name_ + "': " + message);
}

void AnimatorController::AddParameter(AnimatorParameter parameter) {
  if (parameter.name.empty()) {
    Warn(std::string("a ") + ParameterTypeName(parameter.type) +
         " parameter without a name is left out.");
    return;
  }
  // Names are shared by all parameter types: after a trigger 'Jump', a bool 'Jump' is refused too.
  if (FindParameter(parameter.name)) {
    Warn("the parameter '" + parameter.name + "' exists already; the second one is left out.");
    return;
  }
  parameters_.push_back(std::move(parameter));
}

void AnimatorController::AddTrigger(std::string name) {
  AddParameter({std::move(name), AnimatorParameterType::Trigger});
}

void AnimatorController::AddBool(std::string name, bool defaultValue) {
  AddParameter({std::move(name), AnimatorParameterType::Bool, defaultValue});
}

void AnimatorController::AddFloat(std::string name, float defaultValue) {
  if (!std::isfinite(defaultValue)) {
    Warn("the float '" + name + "' has no finite default; it starts at 0.");
    defaultValue = 0.0f;
  }
  // The fields are filled by position, so false stands in for defaultBool here. Reordering
  // AnimatorParameter would break these calls.
  AddParameter({std::move(name), AnimatorParameterType::Float, false, defaultValue});
}

void AnimatorController::AddInteger(std::string name, int defaultValue) {
  AddParameter({std::move(name), AnimatorParameterType::Int, false, 0.0f, defaultValue});
}

void AnimatorController::AddState(AnimatorStateDefinition state) {
  if (state.name.empty()) {
    Warn("a state without a name is left out.");
    return;
  }
  if (FindState(state.name)) {
    Warn("the state '" + state.name + "' exists already; the second one is left out.");
    return;
  }
  // Catches only NaN and infinities; zero and negative speeds are stored as given.
  if (!std::isfinite(state.speed)) {
    Warn("the state '" + state.name + "' has no finite speed; it plays at speed 1.");
    state.speed = 1.0f;
  }
  // The hash is taken before the state is moved into the list, since the move may leave its name
  // empty. The two empty braces are the state's behaviours and transitions, which later calls
  // append to.
  const std::uint32_t hash = StateNameHash(state.name);
  states_.push_back({std::move(state), hash, {}, {}});
}

void AnimatorController::SetDefaultState(std::string_view name) {
  if (const auto index = FindState(name)) {
    defaultState_ = *index;
  } else {
    const std::string stateName(name);
    Warn("there is no state '" + stateName +
         "' to be the default one; the default stays as it was.");
  }
}

void AnimatorController::AddBehaviourFactory(std::string_view state, BehaviourFactory factory) {
  // The braces select the overload that takes a list; passing the bare name would call this
  // function again without end.
  AddBehaviourFactory({state}, std::move(factory));
}

void AnimatorController::AddBehaviourFactory(std::initializer_list<std::string_view> states,
                                             BehaviourFactory factory) {
  std::vector<std::size_t> found;
  for (const std::string_view state : states) {
    const auto index = FindState(state);
    if (!index) {
      Warn("there is no state '" + std::string(state) + "' to carry a behaviour; it is left out.");
    } else if (std::find(found.begin(), found.end(), *index) == found.end()) {
      found.push_back(*index);
    }
  }
  // Each unknown name has been logged by now. Returning here also guarantees that front() below
  // has an element.
  if (found.empty()) return;
  if (!factory) {
    Warn("an empty behaviour factory for the state '" + states_[found.front()].definition.name +
         "' is left out.");
    return;
  }
  // The size before the push is the index the new behaviour is about to get, so the states must be
  // linked first. The push also moves the found list away.
  for (const std::size_t index : found) states_[index].behaviours.push_back(behaviours_.size());
  behaviours_.push_back({std::move(factory), std::move(found)});
}

// Changes no member, so a definition refused halfway leaves nothing behind. It does alter and use
// up the definition it is given. The from text goes into messages as it stands, so callers add any
// quotes.
std::optional<AnimatorController::Transition> AnimatorController::Resolve(
    std::string_view from, AnimatorTransitionDefinition&& definition) const {
  const std::string source(from);
  const std::string what = "the transition from " + source + " to '" + definition.to + "'";
  const auto to = FindState(definition.to);
  if (!to) {
    Warn(what + " leads to no state; it is left out.");
    return std::nullopt;
  }
  // Values above 1 pass: 2.5 is a valid exit time. NaN, infinities and negatives are refused.
  if (definition.exitTime &&
      !(std::isfinite(*definition.exitTime) && *definition.exitTime >= 0.0f)) {
    Warn(what + " has an exit time that is not a number of 0 or more; it is left out.");
    return std::nullopt;
  }
  if (definition.conditions.empty() && !definition.exitTime) {
    Warn(what +
         " has neither a condition nor an exit time and would fire at once, every time; it is left "
         "out.");
    return std::nullopt;
  }
  // Unlike the faults above, this one is repaired: a duration of -0.5 becomes 0 and the transition
  // is kept.
  if (!(std::isfinite(definition.duration) && definition.duration >= 0.0f)) {
    Warn(what + " has a duration that is not a number of 0 or more; it switches at once.");
    definition.duration = 0.0f;
  }

  Transition transition{
      *to, {}, definition.exitTime, definition.duration, definition.canTransitionToSelf};
  // One bad condition discards the whole transition. Skipping just that condition would leave a
  // transition that fires more readily than the definition asked for.
  for (const AnimatorCondition& c : definition.conditions) {
    const auto parameter = FindParameter(c.parameter);
    if (!parameter) {
      Warn(what + " tests the parameter '" + c.parameter +
           "', which does not exist; the transition is left out.");
      return std::nullopt;
    }
    const AnimatorParameterType type = parameters_[*parameter].type;
    if (!ModeFits(c.mode, type)) {
      Warn(what + " tests the " + ParameterTypeName(type) + " '" + c.parameter + "' with " +
           ModeName(c.mode) + ", which does not apply to it; the transition is left out.");
      return std::nullopt;
    }
    if (!std::isfinite(c.threshold)) {
      Warn(what + " compares '" + c.parameter +
           "' with a threshold that is not a number; the transition is left out.");
      return std::nullopt;
    }
    // With Speed as parameter 1, a test of Speed Greater 0.1 is stored as 1, Greater, 0.1, with no
    // name left to look up.
    transition.conditions.push_back({*parameter, c.mode, c.threshold});
  }
  return transition;
}

void AnimatorController::AddTransition(std::string_view from,
                                       AnimatorTransitionDefinition transition) {
  const auto source = FindState(from);
  std::string quoted(1, '\'');
  quoted.append(from).append(1, '\'');
  if (!source) {
    Warn("a transition starts at " + quoted + ", which is no state; it is left out.");
    return;
  }
  if (auto resolved = Resolve(quoted, std::move(transition))) {
    states_[*source].transitions.push_back(std::move(*resolved));
  }
}

void AnimatorController::AddAnyStateTransition(AnimatorTransitionDefinition transition) {
  if (auto resolved = Resolve("any state", std::move(transition))) {
    anyStateTransitions_.push_back(std::move(*resolved));
  }
}

// A linear search by exact, case-sensitive match. An empty name finds nothing, since AddState
// refuses unnamed states.
std::optional<std::size_t> AnimatorController::FindState(std::string_view name) const {
  for (std::size_t i = 0; i < states_.size(); ++i) {
    if (states_[i].definition.name == name) return i;
  }
  return std::nullopt;
}

std::optional<std::size_t> AnimatorController::FindParameter(std::string_view name) const {
  for (std::size_t i = 0; i < parameters_.size(); ++i) {
    if (parameters_[i].name == name) return i;
  }
  return std::nullopt;
}

}  // namespace engine
