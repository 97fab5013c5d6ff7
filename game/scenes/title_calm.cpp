/*
 * Builds one panel with a heading, a way back to the settings and two tick boxes, giving each
 * widget that needs it a wide and an upright place. The title screen receives the panel's group,
 * both tick marks and the first toggle, and the buttons' actions call back into it.
 */
#include "game/scenes/title_calm.h"

#include <functional>
#include <utility>

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"

#include "game/ui/title_screen.h"
#include "game/widgets/screen_shape.h"
#include "game/widgets/translatable.h"
#include "game/widgets/widget_kit.h"

namespace game {

using engine::GameObject;
using engine::Vector2;
using namespace widgets;

namespace {

constexpr Vector2 kToggleSize{760.0f, 220.0f};
constexpr float kBoxSize = 110.0f;

// A wide button with a tick box at its left: an empty box while the setting is
// off, a filled one while it is on, so that the state reads without colour.
engine::Button& BuildTickToggle(GameObject& panel, TitleScreen& title, const char* name,
                                const char* key, Vector2 wideAt, Vector2 uprightAt,
                                engine::Ref<GameObject>& tick, std::function<void()> action) {
  engine::Button& button = FilledButton(panel, name, kCentre, wideAt, kToggleSize, kSecondary);
  Upright(*button.Owner().GetComponent<engine::RectTransform>(), kCentre, uprightAt,
          {900.0f, 220.0f});
  // The box hangs from the button's left edge: its centre is at 40 + 55 = 95, so it covers 40 to
  // 150.
  engine::RectTransform& box = Place(button.Owner(), "Box", {0.0f, 0.5f},
                                     {40.0f + kBoxSize / 2.0f, 0.0f}, {kBoxSize, kBoxSize});
  Box(box, kInk);
  engine::RectTransform& face = Fill(box.Owner(), "Face", 8.0f);
  Box(face, engine::Color::White());
  engine::RectTransform& on = Fill(face.Owner(), "Tick", 14.0f);
  Box(on, kInk);
  // Only the inner square is handed out, so hiding it leaves the empty box and its white face
  // standing.
  tick = on.Owner();
  OffsetCaption(button.Owner(), key, 56.0f, 60.0f + kBoxSize);
  title.Bind(button, std::move(action));
  return button;
}

}  // namespace

void BuildCalmSettings(GameObject& canvas, TitleScreen& title) {
  engine::CanvasGroup& group = Panel(canvas, TitleScreen::PanelOf(TitlePanel::Calm).name);
  title.calmGroup = group;
  GameObject& panel = group.Owner();
  engine::RectTransform& heading = Place(panel, "Title", kTop, {0.0f, -110.0f}, {1200.0f, 140.0f});
  Upright(heading, kTop, {0.0f, -260.0f}, {1000.0f, 120.0f});
  Label(heading, 96.0f);
  heading.Owner().AddComponent<Translatable>("Calm settings");
  engine::Button& back = BackButton(panel, "Back", kTopLeft, {190.0f, -110.0f});
  title.Bind(back, [&title] { title.GoToSettings(); });

  // Wide screens set the toggles side by side, 80 apart: 760 wide at -420 and 420, their inner
  // edges are at -40 and 40. Upright ones stack them.
  engine::Button& clock =
      BuildTickToggle(panel, title, "HideClock", "Hide the clock", {-420.0f, 40.0f}, {0.0f, 150.0f},
                      title.hideClockOn, [&title] { title.HandleHideClock(); });
  BuildTickToggle(panel, title, "CalmMotion", "Calm motion", {420.0f, 40.0f}, {0.0f, -120.0f},
                  title.calmMotionOn, [&title] { title.HandleCalmMotion(); });
  title.firstSelected[static_cast<std::size_t>(TitlePanel::Calm)] = clock;
}

}  // namespace game
