/*
 * Keeps the parameter values in one vector and answers a controller's conditions from it. Reset
 * builds one slot per definition and has to run first, because the other methods index the vector
 * without a bounds check. SetFloat and DampFloat share a slot's velocity: a damped change carries
 * it into the next step, a direct set clears it.
 */
#include "engine/anim/animator_parameters.h"

namespace engine {

void AnimatorParameters::Reset(const std::vector<AnimatorParameter>& definitions) {
  values_.clear();
  values_.reserve(definitions.size());
  for (const AnimatorParameter& p : definitions) {
    const bool flag = p.type == AnimatorParameterType::Bool && p.defaultBool;
    values_.push_back({p.type, flag, p.defaultFloat, p.defaultInt, 0.0f});
  }
}

void AnimatorParameters::SetFloat(std::size_t i, float value) {
  values_[i].number = value;
  values_[i].velocity = 0.0f;
}

void AnimatorParameters::DampFloat(std::size_t i, float target, float dampTime, float deltaTime) {
  Value& v = values_[i];
  if (dampTime <= 0.0f) {
    SetFloat(i, target);
    return;
  }
  if (deltaTime <= 0.0f) return;
  // The closed form of a critically damped spring (Game Programming Gems 4, 1.10),
  // with the exponential replaced by its usual rational approximation.
  const float omega = 2.0f / dampTime;
  const float x = omega * deltaTime;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = v.number - target;
  // With dampTime 0.2 and deltaTime 0.1, omega is 10, x is 1 and decay about 0.368; going from 0
  // at rest toward 1 gives temp -1, a velocity of about 3.68 and next about 0.26.
  const float temp = (v.velocity + omega * change) * deltaTime;
  v.velocity = (v.velocity - omega * temp) * decay;
  float next = target + (change + temp) * decay;
  if ((target > v.number) == (next > target) && next != target) {
    next = target;
    v.velocity = 0.0f;
  }
  v.number = next;
}

bool AnimatorParameters::Holds(const AnimatorController::Condition& condition) const {
  const Value& v = values_[condition.parameter];
  // An int is compared as a float, so values beyond 16777216 may round before the test.
  const float value =
      v.type == AnimatorParameterType::Int ? static_cast<float>(v.integer) : v.number;
  switch (condition.mode) {
    case ConditionMode::If:
      return v.flag;
    case ConditionMode::IfNot:
      return !v.flag;
    case ConditionMode::Greater:
      return value > condition.threshold;
    case ConditionMode::Less:
      return value < condition.threshold;
    case ConditionMode::Equals:
      return value == condition.threshold;
    case ConditionMode::NotEqual:
      return value != condition.threshold;
  }
  return false;
}

}  // namespace engine
