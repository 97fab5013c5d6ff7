#pragma once
// The size of the screen the game draws to, in pixels. The backend sets it from its
// window (or --size when headless); cameras take their aspect from it, and screen
// points are pixels from the bottom-left corner, with y growing upwards.

namespace engine {

class Screen {
 public:
  static constexpr int kDefaultWidth = 1280;
  static constexpr int kDefaultHeight = 720;

  [[nodiscard]] static int Width() { return width_; }
  [[nodiscard]] static int Height() { return height_; }
  [[nodiscard]] static float Aspect() {
    return static_cast<float>(width_) / static_cast<float>(height_);
  }
  // A size that is not positive both ways is logged and the old size kept.
  static void SetSize(int width, int height);

 private:
  static inline int width_ = kDefaultWidth;
  static inline int height_ = kDefaultHeight;
};

}  // namespace engine
