#pragma once
// A hand that shows a child the first move. On Starter levels 1 to 3 it comes 2 s
// after the level can be played, and on any level after 8 s without a touch, and
// again at every 8 s more: in about 4 s it presses on the piece the solver's hint
// names, drags to that piece's place, lifts, and taps once there to show the
// turn. Any press of a finger, a mouse button or a key hides it at once, and the
// 8 s start again once all are up; it comes at most three times a level. It is only a picture over
// the board: no piece moves. It waits while a story, a loading cover or a popup is up, and while
// the puzzle takes no input.

#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace engine {
class InputSystem;
}

namespace game {

class DemoHand final : public engine::Component {
 public:
  enum class Phase { Hidden, Press, Drag, Lift, Tap };

  static inline engine::Ref<DemoHand> current;
  // The first wait on the first levels, and every other wait.
  static constexpr float kFirstLevelsWait = 2.0f;
  static constexpr float kIdleWait = 8.0f;
  static constexpr int kFirstLevels = 3;
  static constexpr int kMaxShowings = 3;
  // Where each phase ends, in seconds from the hand's coming; the last is its length.
  static constexpr float kPressEnd = 0.8f;
  static constexpr float kDragEnd = 2.6f;
  static constexpr float kLiftEnd = 3.0f;
  static constexpr float kTapEnd = 4.0f;
  static constexpr float kFadeSeconds = 0.25f;

  [[nodiscard]] bool Visible() const { return phase_ != Phase::Hidden; }
  [[nodiscard]] Phase CurrentPhase() const { return phase_; }
  // The piece shown (its index in the level's piece order) and the tiles it is
  // shown to, in cell order; from the showing on, until the next.
  [[nodiscard]] int Piece() const { return piece_; }
  [[nodiscard]] const std::vector<int>& Tiles() const { return tiles_; }
  [[nodiscard]] int Showings() const { return showings_; }

  // Set by the scene builder: the hand's picture, its pivot at the fingertip.
  engine::Ref<engine::RectTransform> hand;

 protected:
  void OnCreate() override { current = *this; }
  void OnStart() override;
  void OnUpdate() override;

 private:
  // The board can be played and nothing covers it.
  [[nodiscard]] bool BoardIsFree() const;
  [[nodiscard]] float Wait() const;
  void StartLevel(int level);
  // From a touch, a cover or a level's start.
  void RestartWait();
  void TryShow();
  void Hide(bool fade);
  void Play(float dt);
  void FadeOut(float dt);
  // The screen points the hand goes from and to; false while either is missing.
  bool Ends(engine::Vector2& from, engine::Vector2& to) const;
  void Draw(engine::Vector2 at, float press, float alpha);

  int level_ = -1;
  int showings_ = 0;
  bool touched_ = false;
  // Seconds the board has been free since the last touch, and when the next
  // showing is due in them.
  float idle_ = 0.0f;
  float nextAt_ = 0.0f;
  float shown_ = 0.0f;
  float fade_ = 0.0f;
  engine::Vector2 at_;
  Phase phase_ = Phase::Hidden;
  int piece_ = -1;
  std::vector<int> tiles_;
};

// A finger, a mouse button or a key that is down, or went down, in this frame: the
// hand waits while the child holds a piece as well.
[[nodiscard]] bool AnyPressOrHold(const engine::InputSystem& input);
[[nodiscard]] const char* PhaseName(DemoHand::Phase phase);

}  // namespace game
