#pragma once
// The message popup: a short text in a banner that slides in from above the top
// edge, stays 4 seconds after it was sent in and slides back out, on green for a
// notice and on red for an error. One message at a time: one that arrives while
// another is on screen is dropped, nothing is queued. It lives across scene switches.

#include <optional>
#include <string>

#include "engine/core/animation_curve.h"
#include "engine/core/math.h"
#include "engine/core/sequence.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class CanvasGroup;
class Image;
class RectTransform;
class TextLabel;
}  // namespace engine

namespace game {

class MessageManager final : public engine::Component {
 public:
  static inline engine::Ref<MessageManager> current;
  static constexpr float kSlideSeconds = 0.5f;

  // Starts HandleMessage on this popup. The text is shown as given: callers
  // translate it first.
  void ShowMessage(std::string msg, bool error);
  // The display sequence; a member sequence for this popup only.
  engine::Sequence HandleMessage(std::string msg, bool error);

  [[nodiscard]] const std::string& Text() const { return text_; }
  [[nodiscard]] bool IsError() const { return error_; }
  [[nodiscard]] engine::Color BackgroundColor() const { return background_; }
  // How far the banner has come in: 0 out of sight above the screen, 1 in place.
  [[nodiscard]] float SlidIn() const { return slidIn_; }
  // Whether any of the banner can be seen.
  [[nodiscard]] bool IsVisible() const { return slidIn_ > 0.0f; }

  // Designer data, set by the boot scene: the banner (what slides; its group hides
  // it while it is out of sight), its background and its text, and the anchored
  // positions it rests at in place and out of sight.
  engine::Ref<engine::RectTransform> banner;
  engine::Ref<engine::Image> background;
  engine::Ref<engine::TextLabel> message;
  engine::Vector2 inPosition{0.0f, -48.0f};
  engine::Vector2 outPosition{0.0f, 200.0f};
  engine::AnimationCurve curve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
  engine::Color green{0.18f, 0.62f, 0.28f, 1.0f};
  engine::Color red{0.80f, 0.12f, 0.12f, 1.0f};
  bool isBusy = false;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  // A member sequence, started on this popup only.
  engine::Sequence Slide(float to);
  void SlideIn();
  void SlideOut();
  void SetSlidIn(float fraction);

  std::string text_;
  bool error_ = false;
  engine::Color background_ = green;
  float slidIn_ = 0.0f;
  std::optional<engine::SequenceHandle> slideRoutine_;
};

}  // namespace game
