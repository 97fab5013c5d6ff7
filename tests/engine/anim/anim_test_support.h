#pragma once
// Shared pieces of the animation tests: a world with one animated object, a
// component that offers an opacity and a colour to clips the way renderers and
// interface widgets do, and a behaviour that records its calls.

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animated_property.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/anim/state_machine_behaviour.h"

#include "tests/support/log_capture.h"
#include "tests/support/world_fixture.h"

namespace anim_tests {

inline constexpr float kFrame = 1.0f / 30.0f;

class FadeTarget final : public engine::Component, public engine::AnimatedPropertySource {
 public:
  [[nodiscard]] float Opacity() const { return opacity_; }
  void SetOpacity(float value) { opacity_ = value; }
  engine::Color color = engine::Color::White();

  void ListAnimatedProperties(engine::AnimatedPropertyList& list) const override {
    list.AddFloat<FadeTarget>("opacity", &FadeTarget::Opacity, &FadeTarget::SetOpacity);
    list.AddColor<FadeTarget>(
        "color", [](const FadeTarget& t) { return t.color; },
        [](FadeTarget& t, engine::Color c) { t.color = c; });
  }

 private:
  float opacity_ = 1.0f;
};

// Appends "<state>:<call>" to a journal shared by the test.
class RecordingBehaviour final : public engine::StateMachineBehaviour {
 public:
  explicit RecordingBehaviour(std::shared_ptr<std::vector<std::string>> journal)
      : journal_(std::move(journal)) {}

  void OnStateEnter(engine::Animator&, const engine::AnimatorStateInfo& state) override {
    Note(state, "enter");
  }
  void OnStateUpdate(engine::Animator&, const engine::AnimatorStateInfo& state) override {
    Note(state, "update");
  }
  void OnStateExit(engine::Animator&, const engine::AnimatorStateInfo& state) override {
    Note(state, "exit");
  }

 private:
  void Note(const engine::AnimatorStateInfo& state, const char* call) {
    journal_->push_back(state.name + ":" + call);
  }
  std::shared_ptr<std::vector<std::string>> journal_;
};

class AnimFixture : public testing_support::WorldFixture {
 protected:
  void SetUp() override { OpenEmptyScene(); }

  engine::Animator& MakeAnimator(std::shared_ptr<const engine::AnimatorController> controller,
                                 const std::string& name = "Animated") {
    engine::GameObject& object = world().CreateObject(name);
    auto& animator = object.AddComponent<engine::Animator>();
    animator.SetController(std::move(controller));
    return animator;
  }

  [[nodiscard]] static std::string StateName(const engine::Animator& animator) {
    return animator.GetCurrentStateInfo().name;
  }

  testing_support::LogCapture log_;
};

// A clip of one second that moves the object's local x from `from` to `to`.
inline std::shared_ptr<engine::AnimationClip> SlideX(const std::string& name, float from, float to,
                                                     float seconds = 1.0f) {
  auto clip = std::make_shared<engine::AnimationClip>(name);
  clip->SetCurve("", "localPosition.x", engine::AnimationCurve::Linear(0.0f, from, seconds, to));
  return clip;
}

}  // namespace anim_tests
