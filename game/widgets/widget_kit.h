#pragma once
// The interface building kit the screens lay their panels out with, in canvas
// units of the 1920x1080 reference.

#include <string>

#include "engine/core/math.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_widget.h"

namespace engine {
class GameObject;
}

namespace game::widgets {

// Ink on light fills; 18.9:1 on white.
inline constexpr engine::Color kInk{0.067f, 0.067f, 0.067f, 1.0f};
// The thinnest outline that lets a text read by its outline alone: 2 screen pixels
// on the smallest screens played (800 wide, 768 upright), at 0.4 pixels a unit.
inline constexpr float kLegibleOutline = 5.0f;
// The buttons' fills: the main action, the others, and the cards.
inline constexpr engine::Color kPrimary{255.0f / 255.0f, 176.0f / 255.0f, 59.0f / 255.0f, 1.0f};
inline constexpr engine::Color kSecondary{255.0f / 255.0f, 226.0f / 255.0f, 160.0f / 255.0f, 1.0f};
inline constexpr engine::Color kCream{255.0f / 255.0f, 246.0f / 255.0f, 224.0f / 255.0f, 1.0f};

inline constexpr engine::Vector2 kCentre{0.5f, 0.5f};
inline constexpr engine::Vector2 kTopLeft{0.0f, 1.0f};
inline constexpr engine::Vector2 kTopRight{1.0f, 1.0f};
inline constexpr engine::Vector2 kTop{0.5f, 1.0f};
inline constexpr engine::Vector2 kBottom{0.5f, 0.0f};

engine::RectTransform& Place(engine::GameObject& parent, std::string name, engine::Vector2 anchor,
                             engine::Vector2 at, engine::Vector2 size);
// A child that fills its parent, inset by `inset` on every side.
engine::RectTransform& Fill(engine::GameObject& parent, std::string name, float inset = 0.0f);
engine::TextWidget& Label(engine::RectTransform& rect, float fontSize, engine::Color color = kInk);
engine::Image& Box(engine::RectTransform& rect, engine::Color color, bool raycast = false);
// A full-screen panel with the group the panel-show rule switches; only the menu
// starts shown, so no other panel flashes up in the first frame.
engine::CanvasGroup& Panel(engine::GameObject& canvas, std::string name, bool shown = false);
// A filled button with an ink outline, centred at `at` from `anchor`.
engine::Button& FilledButton(engine::GameObject& parent, std::string name, engine::Vector2 anchor,
                             engine::Vector2 at, engine::Vector2 size, engine::Color fill);
// Its caption as a child "Text": a translation key, or a fixed text when `key` is false.
engine::TextWidget& Caption(engine::GameObject& button, const std::string& text, float fontSize,
                            bool key = true, std::string name = "Text");
// A caption that leaves `left` canvas units free at the button's left, for its icon.
engine::TextWidget& OffsetCaption(engine::GameObject& button, const std::string& text,
                                  float fontSize, float left, bool key = true,
                                  std::string name = "Text");
// An icon at the button's left, as tall as the button less a margin, and the
// caption beside it: the picture tells a child what the word says.
engine::TextWidget& IconCaption(engine::GameObject& button, const std::string& icon,
                                const std::string& text, float fontSize, float buttonHeight,
                                bool key = true, std::string name = "Text");
// The one look of every way back out of a screen: the arrow and the word on a card.
inline constexpr engine::Vector2 kBackSize{320.0f, 140.0f};
engine::Button& BackButton(engine::GameObject& parent, std::string name, engine::Vector2 anchor,
                           engine::Vector2 at);
// An ink frame over the edges of `owner`'s rectangle, drawn over its own picture,
// for a widget whose fill stays its own (the level buttons, the puzzle's tag).
void Rim(engine::GameObject& owner, float width);
// "Pictures/Icons/" followed by the name.
[[nodiscard]] std::string IconKey(const std::string& name);
// A picture streamed in by catalog key, fitted into its rectangle.
engine::Image& Icon(engine::GameObject& parent, std::string name, const std::string& pictureKey,
                    engine::Vector2 anchor, engine::Vector2 at, engine::Vector2 size,
                    engine::Color tint = engine::Color::White());

}  // namespace game::widgets
