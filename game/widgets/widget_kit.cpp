/*
 * Builds interface pieces by layering small helpers. Place and Fill create rectangles, Label and
 * Box put a graphic on them, and the buttons, captions, icons and rims are composed from these.
 * The returned references let a caller adjust a piece further, as OffsetCaption does with the
 * label Caption made. Where a component looks for a neighbour on its object, that neighbour is
 * added first.
 */
#include "game/widgets/widget_kit.h"

#include <array>
#include <string>
#include <utility>

#include "engine/scene/game_object.h"
#include "engine/ui/widget_factory.h"

#include "game/widgets/streamed_textures.h"
#include "game/widgets/translatable.h"

namespace game::widgets {

engine::RectTransform& Place(engine::GameObject& parent, std::string name, engine::Vector2 anchor,
                             engine::Vector2 at, engine::Vector2 size) {
  engine::RectTransform& rect = engine::CreateRect(parent, std::move(name));
  // Equal anchors pin the rectangle to one point of the parent, so the size below is its real size
  // and does not grow with the parent.
  rect.SetAnchors(anchor, anchor);
  rect.SetAnchoredPosition(at);
  rect.SetSizeDelta(size);
  return rect;
}

engine::RectTransform& Fill(engine::GameObject& parent, std::string name, float inset) {
  engine::RectTransform& rect = engine::CreateRect(parent, std::move(name));
  rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  // With stretched anchors the size is a difference from the parent's: an inset of 6 gives -12
  // both ways, which leaves 6 units free on each side.
  rect.SetSizeDelta({-2.0f * inset, -2.0f * inset});
  return rect;
}

engine::TextWidget& Label(engine::RectTransform& rect, float fontSize, engine::Color color) {
  auto& text = rect.Owner().AddComponent<engine::TextWidget>();
  text.SetFontSize(fontSize);
  // Text takes no touches, so a caption lying over a button does not catch the press meant for it.
  text.SetRaycastTarget(false);
  text.SetColor(color);
  return text;
}

engine::Image& Box(engine::RectTransform& rect, engine::Color color, bool raycast) {
  auto& image = rect.Owner().AddComponent<engine::Image>();
  image.SetColor(color);
  image.SetRaycastTarget(raycast);
  return image;
}

engine::CanvasGroup& Panel(engine::GameObject& canvas, std::string name, bool shown) {
  engine::RectTransform& rect = Fill(canvas, std::move(name));
  auto& group = rect.Owner().AddComponent<engine::CanvasGroup>();
  // Visibility and input are set together, so a panel that starts hidden neither blocks touches
  // nor reacts to them.
  group.SetAlpha(shown ? 1.0f : 0.0f);
  group.SetBlocksInput(shown);
  group.SetInteractable(shown);
  return group;
}

engine::Button& FilledButton(engine::GameObject& parent, std::string name, engine::Vector2 anchor,
                             engine::Vector2 at, engine::Vector2 size, engine::Color fill) {
  engine::RectTransform& rect = Place(parent, std::move(name), anchor, at, size);
  // The ink rim keeps the shape readable on any fill (at least 3.6:1).
  Box(rect, kInk, true);
  auto& button = rect.Owner().AddComponent<engine::Button>();
  engine::RectTransform& face = Fill(rect.Owner(), "Face", 6.0f);
  // The face is the target graphic, so the button's state changes apply to it and leave the ink
  // rim alone. The face takes no raycasts; the rim's box, which covers the whole button, does.
  button.SetTargetGraphic(Box(face, fill));
  return button;
}

engine::TextWidget& Caption(engine::GameObject& button, const std::string& text, float fontSize,
                            bool key, std::string name) {
  engine::RectTransform& rect = Fill(button, std::move(name), 12.0f);
  engine::TextWidget& label = Label(rect, fontSize);
  if (key) {
    // No widget is passed, so the Translatable looks for one on its own object when enabled; the
    // label therefore has to be there already.
    rect.Owner().AddComponent<Translatable>(text);
  } else {
    label.SetText(text);
  }
  return label;
}

engine::Image& Icon(engine::GameObject& parent, std::string name, const std::string& pictureKey,
                    engine::Vector2 anchor, engine::Vector2 at, engine::Vector2 size,
                    engine::Color tint) {
  engine::RectTransform& rect = Place(parent, std::move(name), anchor, at, size);
  engine::Image& image = Box(rect, tint);
  image.SetPreserveAspect(true);
  // Added after Box because the streaming component looks for the image beside it when it starts.
  // Until the picture arrives the image has only its tint.
  rect.Owner().AddComponent<StreamedTextures>(engine::AssetRef(pictureKey));
  return image;
}

}  // namespace game::widgets

namespace game::widgets {

engine::TextWidget& OffsetCaption(engine::GameObject& button, const std::string& text,
                                  float fontSize, float left, bool key, std::string name) {
  engine::TextWidget& label = Caption(button, text, fontSize, key, std::move(name));
  engine::RectTransform* rect = label.Owner().GetComponent<engine::RectTransform>();
  // Moving the centre by half of left while narrowing by left keeps the right margin at 12. With
  // left at 118 the centre shifts 59 and the width shrinks 142, so the text begins 130 from the
  // button's left edge and ends 12 from its right.
  rect->SetAnchoredPosition({left / 2.0f, 0.0f});
  rect->SetSizeDelta({-left - 24.0f, -24.0f});
  return label;
}

engine::TextWidget& IconCaption(engine::GameObject& button, const std::string& icon,
                                const std::string& text, float fontSize, float buttonHeight,
                                bool key, std::string name) {
  // Leaves 22 units above and below the icon, so the button must be higher than 44. A height of
  // 140 gives a 96 unit icon spanning 22 to 118 from the left, and 118 is what the caption is told
  // to leave free.
  const float size = buttonHeight - 44.0f;
  Icon(button, "Icon", IconKey(icon), {0.0f, 0.5f}, {size / 2.0f + 22.0f, 0.0f}, {size, size});
  return OffsetCaption(button, text, fontSize, size + 22.0f, key, std::move(name));
}

void Rim(engine::GameObject& owner, float width) {
  engine::RectTransform& rim = Fill(owner, "Rim");
  // Anchor pairs for the bottom, top, left and right edges, each stretched along one side of the
  // rectangle.
  const std::array<std::pair<engine::Vector2, engine::Vector2>, 4> kEdges = {
      std::pair{engine::Vector2{0.0f, 0.0f}, engine::Vector2{1.0f, 0.0f}},
      std::pair{engine::Vector2{0.0f, 1.0f}, engine::Vector2{1.0f, 1.0f}},
      std::pair{engine::Vector2{0.0f, 0.0f}, engine::Vector2{0.0f, 1.0f}},
      std::pair{engine::Vector2{1.0f, 0.0f}, engine::Vector2{1.0f, 1.0f}}};
  for (std::size_t i = 0; i < kEdges.size(); ++i) {
    engine::RectTransform& edge = engine::CreateRect(rim.Owner(), "Edge" + std::to_string(i + 1));
    edge.SetAnchors(kEdges[i].first, kEdges[i].second);
    const bool horizontal = kEdges[i].first.y == kEdges[i].second.y;
    // Each strip is centred on its side, so it is made twice as thick: a width of 6 gives a strip
    // of 12, half inside the rectangle and half outside. The zero keeps it as long as the side.
    edge.SetSizeDelta(horizontal ? engine::Vector2{0.0f, 2.0f * width}
                                 : engine::Vector2{2.0f * width, 0.0f});
    Box(edge, kInk);
  }
}

std::string IconKey(const std::string& name) { return "Pictures/Icons/" + name; }

engine::Button& BackButton(engine::GameObject& parent, std::string name, engine::Vector2 anchor,
                           engine::Vector2 at) {
  engine::Button& back = FilledButton(parent, std::move(name), anchor, at, kBackSize, kSecondary);
  // The first word names the icon, the second is a translation key, since key is left at its
  // default of true.
  IconCaption(back.Owner(), "Back", "Back", 44.0f, kBackSize.y);
  return back;
}

}  // namespace game::widgets
