#pragma once
// The message popup: a short text in a banner that fades in, stays 4 seconds and
// fades out, on green for a notice and on red for an error. One message at a time:
// one that arrives while another is on screen is dropped, nothing is queued. It
// lives across scene switches.

#include <optional>
#include <string>

#include "engine/core/math.h"
#include "engine/core/sequence.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class CanvasGroup;
class Image;
class TextLabel;
}  // namespace engine

namespace game {

class MessageManager final : public engine::Component {
 public:
  static inline engine::Ref<MessageManager> current;
  static constexpr float kFadeSeconds = 0.5f;

  // Starts HandleMessage on this popup. The text is shown as given: callers
  // translate it first.
  void ShowMessage(std::string msg, bool error);
  // The display sequence; a member sequence for this popup only.
  engine::Sequence HandleMessage(std::string msg, bool error);

  [[nodiscard]] const std::string& Text() const { return text_; }
  [[nodiscard]] bool IsError() const { return error_; }
  [[nodiscard]] engine::Color BackgroundColor() const { return background_; }
  [[nodiscard]] float BannerOpacity() const { return bannerOpacity_; }
  // Whether any of the banner can be seen.
  [[nodiscard]] bool IsVisible() const { return bannerOpacity_ > 0.0f; }

  // Designer data, set by the boot scene: the banner's group (what fades), its
  // background and its text.
  engine::Ref<engine::CanvasGroup> banner;
  engine::Ref<engine::Image> background;
  engine::Ref<engine::TextLabel> message;
  engine::Color green{0.18f, 0.62f, 0.28f, 1.0f};
  engine::Color red{0.80f, 0.12f, 0.12f, 1.0f};
  bool isBusy = false;

 protected:
  void OnCreate() override;
  void OnUpdate() override;

 private:
  // A member sequence, started on this popup only.
  engine::Sequence Fade(float to);
  void SlideIn();
  void SlideOut();
  void SetBannerOpacity(float opacity);

  std::string text_;
  bool error_ = false;
  engine::Color background_ = green;
  float bannerOpacity_ = 0.0f;
  std::optional<engine::SequenceHandle> fadeRoutine_;
};

}  // namespace game
