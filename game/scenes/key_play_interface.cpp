/*
 * Builds the canvas that shows a player where the keys are aiming and how they work: a ring of
 * four coloured bars and a cream card of translated text. Both go to the KeyPlayCues component on
 * the canvas, which holds them from then on.
 */
#include "game/scenes/key_play_interface.h"

#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/widget_factory.h"

#include "game/ui/key_play_cues.h"
#include "game/widgets/custom_canvas_sizer.h"
#include "game/widgets/screen_shape.h"
#include "game/widgets/translatable.h"
#include "game/widgets/widget_kit.h"

namespace game {
namespace {

// Far below the story, loading and message canvases, which sort at 95, 100 and 110.
constexpr int kKeyPlaySortOrder = 9;
constexpr float kCaptionFontSize = 44.0f;

engine::RectTransform& BuildRing(engine::GameObject& canvas) {
  engine::RectTransform& ring = widgets::Place(canvas, "Focus", {0.0f, 0.0f}, {}, {});
  // Four separate bars leave the middle open, so the piece inside stays visible. They start
  // without size or offset.
  for (const char* side : {"Top", "Bottom", "Left", "Right"})
    widgets::Box(widgets::Place(ring.Owner(), side, {0.0f, 0.0f}, {}, {}), KeyPlayCues::kRingColor);
  return ring;
}

engine::GameObject& BuildCaption(engine::GameObject& canvas) {
  engine::RectTransform& card =
      widgets::Place(canvas, "Hint", widgets::kBottom, {0.0f, 40.0f}, {1500.0f, 170.0f});
  // With the pivot on the lower edge, the 40 is the gap under the card at either height, 170 or
  // 250.
  card.SetPivot({0.5f, 0.0f});
  // Two lines at its size, or three on the narrower upright screen.
  widgets::Upright(card, widgets::kBottom, {0.0f, 40.0f}, {1000.0f, 250.0f});
  widgets::Box(card, widgets::kCream);
  engine::RectTransform& line = widgets::Fill(card.Owner(), "Text", 16.0f);
  engine::TextWidget& text = widgets::Label(line, kCaptionFontSize);
  text.SetAlignment(engine::HorizontalAlignment::Center, engine::VerticalAlignment::Middle);
  text.SetWrap(true);
  line.Owner().AddComponent<Translatable>("KeyPlay");
  return card.Owner();
}

}  // namespace

void BuildKeyPlayInterface(engine::World& world) {
  engine::Canvas& canvas = engine::CreateCanvas(world, "KeyPlay", kKeyPlaySortOrder);
  engine::GameObject& owner = canvas.Owner();
  // Off while it is put together, so that KeyPlayCues has its ring and caption before the canvas
  // turns active.
  owner.SetActive(false);
  owner.AddComponent<widgets::CustomCanvasSizer>();
  auto& cues = owner.AddComponent<KeyPlayCues>();
  cues.ring = BuildRing(owner);
  cues.caption = BuildCaption(owner);
  owner.SetActive(true);
}

}  // namespace game
