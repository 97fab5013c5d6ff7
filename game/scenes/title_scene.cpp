#include "game/scenes/title_scene.h"

#include <array>
#include <string>

#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_widget.h"
#include "engine/ui/widget_factory.h"

#include "game/scenes/model_kit.h"
#include "game/ui/app_version.h"
#include "game/ui/title_screen.h"
#include "game/ui/translatable.h"

namespace game {
namespace {

using engine::Vector2;

// Each language's own name, in footer order.
constexpr std::array<const char*, TitleScreen::kLanguageCount> kLanguageNames = {
    "English", "Nederlands", "Français", "Deutsch", "Español"};

engine::RectTransform& Place(engine::GameObject& parent, std::string name, Vector2 anchor,
                             Vector2 at, Vector2 size) {
  engine::RectTransform& rect = engine::CreateRect(parent, std::move(name));
  rect.SetAnchors(anchor, anchor);
  rect.SetAnchoredPosition(at);
  rect.SetSizeDelta(size);
  return rect;
}

engine::TextWidget& Label(engine::RectTransform& rect, float fontSize) {
  auto& text = rect.Owner().AddComponent<engine::TextWidget>();
  text.SetFontSize(fontSize);
  text.SetRaycastTarget(false);
  return text;
}

engine::Button& BuildPlayButton(engine::GameObject& menu) {
  engine::RectTransform& rect = Place(menu, "Play", {0.5f, 0.5f}, {0.0f, -60.0f}, {560.0f, 180.0f});
  rect.Owner().AddComponent<engine::Image>().SetColor(kit::Rgb(255, 176, 59));
  auto& button = rect.Owner().AddComponent<engine::Button>();
  engine::RectTransform& caption = engine::CreateRect(rect.Owner(), "Text");
  caption.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  caption.SetSizeDelta({0.0f, 0.0f});
  Label(caption, 84.0f).SetColor(kit::Rgb(60, 38, 12));
  caption.Owner().AddComponent<Translatable>("Play");
  return button;
}

void BuildFooters(engine::GameObject& menu, TitleScreen& title) {
  for (std::size_t i = 0; i < kLanguageNames.size(); ++i) {
    engine::RectTransform& rect = Place(menu, std::string("Footer") + kLanguageNames[i],
                                        {0.5f, 0.0f}, {0.0f, 70.0f}, {900.0f, 80.0f});
    Label(rect, 44.0f).SetText(kLanguageNames[i]);
    title.footers[i] = rect.Owner();
  }
}

void BuildMenu(engine::World& world, TitleScreen& title) {
  engine::Canvas& canvas = engine::CreateCanvas(world, "Titlescreen");
  // Halfway between following the width and the height: the menu keeps its size on
  // 4:3 tablets and on wide phones alike.
  canvas.GetComponent<engine::CanvasScaler>()->SetMatchWidthOrHeight(0.5f);
  engine::RectTransform& menu = engine::CreateRect(canvas.Owner(), "Menu");
  menu.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  menu.SetSizeDelta({0.0f, 0.0f});
  menu.Owner().AddComponent<engine::CanvasGroup>();

  engine::RectTransform& heading =
      Place(menu.Owner(), "Title", {0.5f, 1.0f}, {0.0f, -250.0f}, {1600.0f, 240.0f});
  engine::TextWidget& name = Label(heading, 170.0f);
  name.SetText("Brackenfold");
  name.SetColor(kit::Rgb(40, 84, 52));
  name.SetOutlineColor(engine::Color::White());

  title.playButton = BuildPlayButton(menu.Owner());

  engine::RectTransform& version =
      Place(menu.Owner(), "Version", {0.0f, 0.0f}, {40.0f, 30.0f}, {400.0f, 60.0f});
  version.SetPivot({0.0f, 0.0f});
  Label(version, 36.0f)
      .SetAlignment(engine::HorizontalAlignment::Left, engine::VerticalAlignment::Bottom);
  version.Owner().AddComponent<AppVersion>();

  BuildFooters(menu.Owner(), title);
}

}  // namespace

void BuildTitleScene(engine::World& world) {
  engine::GameObject& cameraObject = world.CreateObject("Main Camera");
  cameraObject.SetTag(std::string(engine::Camera::kMainCameraTag));
  cameraObject.AddComponent<engine::Camera>().SetBackgroundColor(kit::Rgb(176, 222, 246));
  auto& title = world.CreateObject("TitleScreen").AddComponent<TitleScreen>();
  BuildMenu(world, title);
}

}  // namespace game
