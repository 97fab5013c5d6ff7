#pragma once
// Screens come in two shapes: wide (landscape, square included) and upright
// (portrait). The interface keeps one layout per shape and changes between them
// the frame after the device turns.

#include <functional>
#include <optional>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace game::widgets {

enum class ScreenShape { Wide, Upright };

// Upright when the screen is narrower than it is high.
[[nodiscard]] ScreenShape CurrentScreenShape();

// Where a rectangle sits in its parent: everything its layout reads.
struct Placement {
  engine::Vector2 anchorMin;
  engine::Vector2 anchorMax;
  engine::Vector2 pivot;
  engine::Vector2 position;
  engine::Vector2 size;

  [[nodiscard]] static Placement Of(const engine::RectTransform& rect);
  void ApplyTo(engine::RectTransform& rect) const;
};

// Calls its relayout with the screen's shape when the object is enabled and
// whenever the shape has changed since the last call. An object may hold several.
class ShapeLayout final : public engine::Component {
 public:
  // Calls it at once with today's shape, too.
  void SetRelayout(std::function<void(ScreenShape)> relayout);

 protected:
  void OnEnable() override { Follow(); }
  void OnUpdate() override { Follow(); }

 private:
  void Follow();

  std::function<void(ScreenShape)> relayout_;
  std::optional<ScreenShape> applied_;
};

// `relayout` runs for the shape now and again at each turn of the screen.
void OnEveryShape(engine::GameObject& object, std::function<void(ScreenShape)> relayout);
// Gives `rect` a placement of its own on upright screens, centred at `at` from
// `anchor`; the placement it has now stays the wide screens' one.
engine::RectTransform& Upright(engine::RectTransform& rect, engine::Vector2 anchor,
                               engine::Vector2 at, engine::Vector2 size);

}  // namespace game::widgets
