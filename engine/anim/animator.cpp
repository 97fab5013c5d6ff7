/*
 * Runs a controller's states for one animated object and writes the resulting pose. An update
 * moves the playing state's normalised time and that of a state fading out, takes at most one
 * transition, runs the state behaviours, then evaluates and blends the bound clips. A Play made
 * inside a behaviour waits in pendingPlay_ until the behaviours have returned, so the callers of
 * RunBehaviours must go through RunPendingPlays before they apply the pose. States are indices
 * into the controller's list, and boundClips_ runs parallel to it, so both are renewed whenever
 * the controller changes.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

// How long one run of a state without motion lasts, so that its normalised time
// and exit times still mean something.
constexpr float kMotionlessStateLength = 1.0f;

// Behaviours that answer every Play with another Play would never let the frame
// end; past this many switches in a row the chain is cut.
constexpr int kMaxChainedPlays = 16;

std::string Quoted(std::string_view text) {
  std::string quoted;
  quoted.reserve(text.size() + 2);
  quoted.append(1, '"').append(text).append(1, '"');
  return quoted;
}

}  // namespace

std::string Animator::Context() const { return "Animator on '" + Owner().Name() + "'"; }

// The whole text is the key, so a mistake repeated each frame is logged once by this animator,
// while another name or reason still gets its own warning.
void Animator::WarnOnce(const std::string& message) const {
  if (warned_.insert(message).second) Log::Warning(message);
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  // The lists cleared below hold the behaviour that is calling and the state list being walked.
  if (behaviourDepth_ > 0) {
    Log::Warning(
        Context() +
        ": the controller cannot change from inside a state behaviour; it stays as it was.");
    return;
  }
  // Current, fading and pending playbacks are indices into the old controller's states, so they
  // must go along with it.
  controller_ = std::move(controller);
  behaviours_.clear();
  boundClips_.clear();
  current_ = {};
  fading_.reset();
  pendingPlay_.reset();
  blendElapsed_ = 0.0f;
  blendDuration_ = 0.0f;
  machineStarted_ = false;
  if (!controller_) {
    parameters_.Reset({});
    return;
  }

  parameters_.Reset(controller_->Parameters());
  const auto& states = controller_->States();
  if (states.empty()) {
    WarnOnce(Context() + ": the controller '" + controller_->Name() +
             "' has no states; nothing plays.");
  }
  boundClips_.resize(states.size());
  // A behaviour that could not be made still takes its place in the list, because the states refer
  // to behaviours by position. RunBehaviours skips the empty ones.
  for (const auto& definition : controller_->Behaviours()) {
    behaviours_.push_back(definition.factory());
    if (!behaviours_.back()) {
      Log::Warning(Context() + ": a behaviour factory of the state '" +
                   states[definition.states.front()].definition.name +
                   "' made nothing; the state runs without it.");
    }
  }
  // On an object that is already running, the machine starts with the next update.
  current_.state = controller_->DefaultState();
}

// --- parameters ---

std::optional<std::size_t> Animator::Parameter(std::string_view name, AnimatorParameterType type,
                                               std::string_view action) const {
  // The action's prefix only picks the wording of the warning. The types must match exactly: an
  // Int parameter is refused by GetFloat rather than converted.
  const bool query = action.starts_with("Get");
  const std::string outcome = query ? "it reads as false or 0." : "nothing changes.";
  const std::string call = Context() + ": " + std::string(action) + "(" + Quoted(name) + "): ";
  if (!controller_) {
    WarnOnce(call + "there is no controller; " + outcome);
    return std::nullopt;
  }
  const auto index = controller_->FindParameter(name);
  if (!index) {
    WarnOnce(call + "the controller '" + controller_->Name() + "' has no such parameter; " +
             outcome);
    return std::nullopt;
  }
  const AnimatorParameterType actual = controller_->Parameters()[*index].type;
  if (actual != type) {
    WarnOnce(call + "the parameter is a " + ParameterTypeName(actual) + ", not a " +
             ParameterTypeName(type) + "; " + outcome);
    return std::nullopt;
  }
  return index;
}

// The flag stays up until a transition with this trigger among its conditions is taken,
// ResetTrigger is called or the controller is replaced, so it can still cause a transition many
// frames later.
void Animator::SetTrigger(std::string_view name) {
  if (const auto i = Parameter(name, AnimatorParameterType::Trigger, "SetTrigger")) {
    parameters_.SetFlag(*i, true);
  }
}

void Animator::ResetTrigger(std::string_view name) {
  if (const auto i = Parameter(name, AnimatorParameterType::Trigger, "ResetTrigger")) {
    parameters_.SetFlag(*i, false);
  }
}

void Animator::SetBool(std::string_view name, bool value) {
  if (const auto i = Parameter(name, AnimatorParameterType::Bool, "SetBool")) {
    parameters_.SetFlag(*i, value);
  }
}

bool Animator::GetBool(std::string_view name) const {
  const auto i = Parameter(name, AnimatorParameterType::Bool, "GetBool");
  return i ? parameters_.GetBool(*i) : false;
}

void Animator::SetFloat(std::string_view name, float value) {
  const auto i = Parameter(name, AnimatorParameterType::Float, "SetFloat");
  if (!i) return;
  if (!std::isfinite(value)) {
    WarnOnce(Context() + ": SetFloat(" + Quoted(name) +
             "): the value is not a finite number; nothing changes.");
    return;
  }
  parameters_.SetFloat(*i, value);
}

void Animator::SetFloat(std::string_view name, float value, float dampTime, float deltaTime) {
  const auto i = Parameter(name, AnimatorParameterType::Float, "SetFloat");
  if (!i) return;
  if (!std::isfinite(value) || !std::isfinite(dampTime) || !std::isfinite(deltaTime)) {
    WarnOnce(Context() + ": SetFloat(" + Quoted(name) +
             ") with damping: the value, damp time or time step is not a finite number; nothing "
             "changes.");
    return;
  }
  parameters_.DampFloat(*i, value, dampTime, deltaTime);
}

float Animator::GetFloat(std::string_view name) const {
  const auto i = Parameter(name, AnimatorParameterType::Float, "GetFloat");
  return i ? parameters_.GetFloat(*i) : 0.0f;
}

void Animator::SetInteger(std::string_view name, int value) {
  if (const auto i = Parameter(name, AnimatorParameterType::Int, "SetInteger")) {
    parameters_.SetInt(*i, value);
  }
}

int Animator::GetInteger(std::string_view name) const {
  const auto i = Parameter(name, AnimatorParameterType::Int, "GetInteger");
  return i ? parameters_.GetInt(*i) : 0;
}

// Negative speeds are refused because exit times are found by looking between the time before and
// after an update, which presumes that time moves forward. At 0 times and blends stand still, yet
// transitions that need no exit time can still be taken.
void Animator::SetSpeed(float speed) {
  if (!std::isfinite(speed) || speed < 0.0f) {
    Log::Warning(Context() + ": a speed of " + std::to_string(speed) +
                 " is not a number of 0 or more; the speed stays " + std::to_string(speed_) + ".");
    return;
  }
  speed_ = speed;
}

// --- states ---

bool Animator::CheckLayer(int layer, std::string_view action) const {
  if (layer == 0) return true;
  WarnOnce(Context() + ": " + std::string(action) + " on layer " + std::to_string(layer) +
           ": a controller has only layer 0; nothing happens.");
  return false;
}

// Takes effect in one of three ways: put off while a behaviour runs, stored as the starting point
// before the machine has started, or otherwise carried out at once. Naming the current state
// restarts it, with its exit and enter calls.
void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
  if (!CheckLayer(layer, "Play")) return;
  if (!controller_) {
    WarnOnce(Context() + ": Play(" + Quoted(stateName) +
             "): there is no controller; nothing happens.");
    return;
  }
  const auto state = controller_->FindState(stateName);
  if (!state) {
    const std::string staying = controller_->States().empty()
                                    ? "nothing plays."
                                    : "the animator stays in '" +
                                          controller_->States()[current_.state].definition.name +
                                          "'.";
    WarnOnce(Context() + ": Play(" + Quoted(stateName) + "): the controller '" +
             controller_->Name() + "' has no such state; " + staying);
    return;
  }
  if (!std::isfinite(normalizedTime)) {
    Log::Warning(Context() + ": Play(" + Quoted(stateName) +
                 ") at a time that is not a number; it starts at 0.");
    normalizedTime = 0.0f;
  }
  // Switching here would change the state in the middle of the loop in RunBehaviours. There is one
  // slot, so of several calls made before it is emptied the last one counts.
  if (behaviourDepth_ > 0) {
    pendingPlay_ = Playback{*state, normalizedTime};
    return;
  }
  // No state has been entered yet, so there is none to exit; StartMachine will make the enter
  // calls for the state stored here.
  if (!machineStarted_) {
    current_ = {*state, normalizedTime};
    return;
  }
  SwitchTo(*state, normalizedTime);
  RunPendingPlays();
  ApplyPose();
}

// During a blend this is the state being blended in, since current_ moves to the target as soon as
// a transition is taken.
AnimatorStateInfo Animator::GetCurrentStateInfo(int layer) const {
  if (!CheckLayer(layer, "GetCurrentStateInfo") || !controller_ || controller_->States().empty()) {
    return {};
  }
  return InfoOf(current_);
}

bool Animator::IsInTransition(int layer) const {
  return CheckLayer(layer, "IsInTransition") && fading_.has_value();
}

float Animator::StateLength(std::size_t state) const {
  const auto& clip = controller_->States()[state].definition.clip;
  // The result is above 0 whatever the clip, which Advance relies on when it divides by it.
  const float length = clip ? clip->Length() : 0.0f;
  return length > 0.0f ? length : kMotionlessStateLength;
}

float Animator::ClipTime(const Playback& playback) const {
  const AnimatorStateDefinition& state = controller_->States()[playback.state].definition;
  if (!state.clip) return 0.0f;
  const float t = playback.normalizedTime;
  // At time 2.25 a 2-second clip is read at 0.5 s when it loops and at 2 s, its end, when it does
  // not. A loop at exactly 1 reads its first moment again.
  return (state.loop ? t - std::floor(t) : Clamp01(t)) * state.clip->Length();
}

AnimatorStateInfo Animator::InfoOf(const Playback& playback) const {
  const AnimatorController::State& state = controller_->States()[playback.state];
  // The time is passed on unwrapped, so its whole part tells how many runs are complete.
  return {state.definition.name,       state.nameHash,         playback.normalizedTime,
          StateLength(playback.state), state.definition.speed, state.definition.loop};
}

// --- the frame ---

void Animator::OnStart() {
  if (controller_ && !controller_->States().empty() && !machineStarted_) StartMachine();
}

void Animator::OnUpdate() {
  if (!controller_ || controller_->States().empty()) return;
  // Reached when a controller was set after OnStart; the machine then starts and advances within
  // the same update.
  if (!machineStarted_) StartMachine();
  Advance(GetWorld().Clock().DeltaTime() * speed_);
}

void Animator::StartMachine() {
  machineStarted_ = true;
  // There is no state to compare with, so behaviours shared by a group of states get their enter
  // call here too.
  RunBehaviours(Call::Enter, current_, std::nullopt);
  RunPendingPlays();
  ApplyPose();
}

void Animator::Advance(float deltaTime) {
  const float before = current_.normalizedTime;
  const auto& states = controller_->States();
  // For example, 0.5 s in a 4-second state at speed 2 adds 0.25.
  current_.normalizedTime +=
      deltaTime * states[current_.state].definition.speed / StateLength(current_.state);
  if (fading_) {
    fading_->normalizedTime +=
        deltaTime * states[fading_->state].definition.speed / StateLength(fading_->state);
    // The blend runs in seconds scaled by the animator's speed, but not by the speed of either
    // state.
    blendElapsed_ += deltaTime;
    if (blendElapsed_ >= blendDuration_) fading_.reset();
  }

  if (const AnimatorController::Transition* transition =
          FindTransition(before, current_.normalizedTime)) {
    // The state being left shows where its time has got to first: a clip that
    // leaves by its exit time ends on its last values rather than one frame short.
    ApplyPose();
    TakeTransition(*transition);
    RunPendingPlays();
  }
  // This goes to whichever state is current by now, so a state entered just above gets its enter
  // and update calls in the same update.
  RunBehaviours(Call::Update, current_, std::nullopt);
  RunPendingPlays();
  ApplyPose();
}

// The first match wins: transitions from any state come before the state's own, and each list is
// tried in order. A blend under way does not hold this up, so it can be interrupted.
const AnimatorController::Transition* Animator::FindTransition(float before, float now) const {
  for (const auto& t : controller_->AnyStateTransitions()) {
    // Without this, a condition that stays true would restart the state at every update.
    if (t.to == current_.state && !t.canTransitionToSelf) continue;
    if (TransitionHolds(t, before, now)) return &t;
  }
  for (const auto& t : controller_->States()[current_.state].transitions) {
    if (TransitionHolds(t, before, now)) return &t;
  }
  return nullptr;
}

// The exit time and all conditions must hold in the same update. In a looping state, passing the
// exit time while a condition fails is not remembered.
bool Animator::TransitionHolds(const AnimatorController::Transition& t, float before,
                               float now) const {
  if (t.exitTime) {
    const float exit = *t.exitTime;
    bool reached = false;
    if (!controller_->States()[current_.state].definition.loop) {
      // A state that has played to its end stays there, so the time stays reached.
      reached = now >= exit;
    } else if (exit < 1.0f) {
      // Once per run: did this update pass exit + k for some whole k?
      const float run = std::floor(now - exit);
      // With exit 0.75, going from 1.7 to 1.8 gives run 1 and passes 1.75, so it is reached. The
      // next step, from 1.8 to 1.9, gives run 1 again, but 1.75 is already behind it.
      reached = run >= 0.0f && exit + run > before;
    } else {
      // From 1 up the exit time counts whole runs and is passed once: 2.5 lies halfway through the
      // third run.
      reached = before < exit && exit <= now;
    }
    if (!reached) return false;
  }
  for (const auto& condition : t.conditions) {
    if (!parameters_.Holds(condition)) return false;
  }
  return true;
}

void Animator::TakeTransition(const AnimatorController::Transition& transition) {
  // Triggers are used up before the exit and enter calls, so one that a behaviour sets again in
  // those calls is kept.
  for (const auto& condition : transition.conditions) {
    if (controller_->Parameters()[condition.parameter].type == AnimatorParameterType::Trigger) {
      parameters_.SetFlag(condition.parameter, false);
    }
  }
  const Playback leaving = current_;
  // current_ still names the state being left, so a behaviour that asks for the current state in
  // its exit call gets that one.
  RunBehaviours(Call::Exit, leaving, transition.to);
  // Out of a blend under way, the new one starts from whichever side shows more,
  // so that the pose jumps as little as it can.
  const Playback source = fading_ && BlendWeight() < 0.5f ? *fading_ : leaving;
  current_ = {transition.to, 0.0f};
  fading_.reset();
  // The blend times may be reset only now, because BlendWeight needed the old ones to choose the
  // source.
  blendElapsed_ = 0.0f;
  blendDuration_ = transition.duration;
  // A duration of 0 leaves fading_ empty, which makes the change a plain cut.
  if (transition.duration > 0.0f) fading_ = source;
  RunBehaviours(Call::Enter, current_, leaving.state);
}

// The share of the current state: 0.1 s into a 0.4-second blend gives 0.25. It may be asked for
// only while fading_ is set, since the duration can be 0 otherwise.
float Animator::BlendWeight() const { return Clamp01(blendElapsed_ / blendDuration_); }

// Changes state without a blend and drops one under way. The pose is left to the caller, so that a
// chain of switches writes it once.
void Animator::SwitchTo(std::size_t state, float normalizedTime) {
  const std::size_t source = current_.state;
  RunBehaviours(Call::Exit, current_, state);
  current_ = {state, normalizedTime};
  fading_.reset();
  blendElapsed_ = 0.0f;
  blendDuration_ = 0.0f;
  RunBehaviours(Call::Enter, current_, source);
}

bool Animator::SharesBehaviour(std::size_t state, std::size_t other, std::size_t behaviour) const {
  // A state that follows itself does count as left and entered again, so nothing is held back.
  if (state == other) return false;
  const auto& list = controller_->States()[other].behaviours;
  return std::find(list.begin(), list.end(), behaviour) != list.end();
}

void Animator::RunBehaviours(Call call, const Playback& playback,
                             std::optional<std::size_t> otherState) {
  // SetController is refused while behaviours run, so this list stays put.
  const auto& list = controller_->States()[playback.state].behaviours;
  if (list.empty()) return;
  // Taken once before the loop, so all behaviours of this round see the same time.
  const AnimatorStateInfo info = InfoOf(playback);
  // While this is above 0, Play is put off and SetController is refused.
  ++behaviourDepth_;
  for (const std::size_t index : list) {
    StateMachineBehaviour* behaviour = behaviours_[index].get();
    if (!behaviour) continue;
    // Within a group the machine has neither left nor come in.
    if (otherState && SharesBehaviour(playback.state, *otherState, index)) continue;
    switch (call) {
      case Call::Enter:
        behaviour->OnStateEnter(*this, info);
        break;
      case Call::Update:
        behaviour->OnStateUpdate(*this, info);
        break;
      case Call::Exit:
        behaviour->OnStateExit(*this, info);
        break;
    }
  }
  --behaviourDepth_;
}

void Animator::RunPendingPlays() {
  for (int chained = 0; pendingPlay_; ++chained) {
    if (chained == kMaxChainedPlays) {
      Log::Error(Context() + ": state behaviours keep calling Play; after " +
                 std::to_string(kMaxChainedPlays) + " switches in a row the animator stays in '" +
                 controller_->States()[current_.state].definition.name + "'.");
      pendingPlay_.reset();
      return;
    }
    const Playback next = *pendingPlay_;
    // Emptied before the switch, because the exit and enter calls in SwitchTo may ask for another
    // Play, which the next round of the loop then picks up.
    pendingPlay_.reset();
    SwitchTo(next.state, next.normalizedTime);
  }
}

// --- clips ---

const BoundClip* Animator::Bound(std::size_t state) {
  const AnimatorStateDefinition& definition = controller_->States()[state].definition;
  if (!definition.clip) return nullptr;
  std::unique_ptr<BoundClip>& slot = boundClips_[state];
  // A clip is bound when its state is first posed and kept until the controller changes, so coming
  // back to the state does not bind it again.
  if (!slot) {
    slot = std::make_unique<BoundClip>(definition.clip, Owner(),
                                       Context() + ", state '" + definition.name + "'");
  }
  return slot.get();
}

void Animator::ApplyPose() {
  const BoundClip* current = Bound(current_.state);
  const BoundClip* fading = fading_ ? Bound(fading_->state) : nullptr;
  if (current) current->Evaluate(ClipTime(current_), currentValues_);
  if (fading) {
    // Both sides read the object before either writes, so they start from the same values.
    fading->Evaluate(ClipTime(*fading_), fadingValues_);
    // Marks the fading values that have found their partner in the current clip, so that none is
    // blended twice or written on its own below.
    fadingBlended_.assign(fading->PropertyCount(), 0);
    const float weight = BlendWeight();
    for (std::size_t i = 0; current && i < current->PropertyCount(); ++i) {
      for (std::size_t j = 0; j < fading->PropertyCount(); ++j) {
        if (fadingBlended_[j] || !current->SameProperty(i, *fading, j)) continue;
        // With 10 fading out, 20 coming in and a weight of 0.25, the result is 12.5.
        currentValues_[i] = PropertyValue::Lerp(fadingValues_[j], currentValues_[i], weight);
        fadingBlended_[j] = 1;
        break;
      }
    }
    // What only the fading clip drives has nothing to blend with and is written in full until the
    // blend ends.
    for (std::size_t j = 0; j < fading->PropertyCount(); ++j) {
      if (!fadingBlended_[j]) fading->Apply(j, fadingValues_[j]);
    }
  }
  // Properties that only the current clip drives are written in full from the start of a blend. A
  // state without a clip writes nothing here, so values from earlier poses stay on the objects.
  for (std::size_t i = 0; current && i < current->PropertyCount(); ++i)
    current->Apply(i, currentValues_[i]);
}

}  // namespace engine
