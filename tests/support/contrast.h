#pragma once
// Contrast as the WCAG 2 formula has it, for tests of what a child must read: the
// relative luminance of opaque sRGB colours and the ratio of two, 1 to 21.

#include "engine/core/math.h"

namespace engine {
class TextWidget;
}

namespace testing_support {

// Text reads at 4.5:1, and so do the pips beside it at 3:1.
inline constexpr double kTextContrast = 4.5;
inline constexpr double kGraphicContrast = 3.0;
// Screen pixels per canvas unit on the smallest screens played (768 wide upright,
// 800x480), and the outline width in pixels that counts as what a text lies on.
inline constexpr float kSmallestScreenScale = 0.4f;
inline constexpr float kLeastOutlinePixels = 2.0f;

[[nodiscard]] double RelativeLuminance(engine::Color color);
[[nodiscard]] double ContrastRatio(engine::Color a, engine::Color b);
// The contrast of the text's colour against what lies behind it: its outline when
// that is wide enough to count on the smallest screen, else `ground`; for a gradient,
// its corner that reads worst.
[[nodiscard]] double TextContrast(const engine::TextWidget& text, engine::Color ground);

}  // namespace testing_support
