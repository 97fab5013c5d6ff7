#include "game/flow/loading_screens.h"

#include <utility>

#include "engine/assets/asset_catalog.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widget_factory.h"

#include "game/widgets/custom_image_sizer.h"
#include "game/widgets/streamed_textures.h"
#include "game/widgets/widget_kit.h"

namespace game {
namespace {

// A screen fills the overlay: a backdrop in the picture's own sky colour, so the
// sides of a 16:9 picture on a narrower screen are not black, and the picture over
// it, fitted to the screen's height.
engine::TemplateFactory Screen(std::string name, std::string pictureKey, engine::Color backdrop) {
  return [name = std::move(name), pictureKey = std::move(pictureKey),
          backdrop](engine::GameObject& root) {
    root.SetName(name);
    auto& rect = root.AddComponent<engine::RectTransform>();
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    root.AddComponent<engine::CanvasGroup>();
    root.AddComponent<engine::Image>().SetColor(backdrop);

    engine::RectTransform& picture = engine::CreateRect(root, "Picture");
    picture.SetAnchors({0.5f, 0.0f}, {0.5f, 1.0f});
    picture.SetSizeDelta({0.0f, 0.0f});
    auto& image = picture.Owner().AddComponent<engine::Image>();
    image.SetRaycastTarget(false);
    // The picture is streamed in with its screen and released with it.
    picture.Owner().AddComponent<StreamedTextures>(engine::AssetRef(pictureKey));
    picture.Owner().AddComponent<CustomImageSizer>();
  };
}

// The difficulty's tag in the picture's corner, as the puzzle shows it: its name and
// pips in the ink that reads on its colour.
void DifficultyTag(engine::GameObject& screen, int difficulty) {
  const Difficulty& row = ClampedDifficulty(difficulty);
  engine::RectTransform& tag =
      widgets::Place(screen, "Difficulty", {0.0f, 0.0f}, {250.0f, 84.0f}, {420.0f, 120.0f});
  widgets::Box(tag, row.color);
  engine::RectTransform& caption =
      widgets::Place(tag.Owner(), "Caption", {0.5f, 1.0f}, {0.0f, -42.0f}, {400.0f, 70.0f});
  widgets::Label(caption, 56.0f, row.captionInk).SetText(row.name);
  for (int pip = 0; pip <= difficulty; ++pip) {
    const float x = (static_cast<float>(pip) - static_cast<float>(difficulty) / 2.0f) * 40.0f;
    engine::RectTransform& dot = widgets::Place(tag.Owner(), "Pip" + std::to_string(pip),
                                                {0.5f, 0.0f}, {x, 24.0f}, {26.0f, 26.0f});
    widgets::Box(dot, row.captionInk);
  }
}

}  // namespace

std::string LoadingPictureTemplate(int index) { return "Screens/Loading/" + std::to_string(index); }
std::string LoadingPictureKey(int index) { return ClampedDifficulty(index).loadingPicture; }

void RegisterLoadingScreenTemplates(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(kLogoScreenTemplate,
                           Screen("LogoScreen", kLogoPicture, {1.0f, 1.0f, 1.0f, 1.0f}));
  catalog.RegisterTemplate(kDefaultScreenTemplate, Screen("DefaultScreen", kDefaultLoadingPicture,
                                                          {0.69f, 0.87f, 0.96f, 1.0f}));
  for (int i = 0; i < kLoadingPictureCount; ++i) {
    engine::TemplateFactory screen = Screen("LoadingPicture" + std::to_string(i),
                                            LoadingPictureKey(i), {0.69f, 0.87f, 0.96f, 1.0f});
    catalog.RegisterTemplate(LoadingPictureTemplate(i),
                             [screen = std::move(screen), i](engine::GameObject& root) {
                               screen(root);
                               DifficultyTag(root, i);
                             });
  }
}

}  // namespace game
