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

}  // namespace

std::string LoadingPictureTemplate(int index) { return "Screens/Loading/" + std::to_string(index); }
std::string LoadingPictureKey(int index) { return ClampedDifficulty(index).loadingPicture; }

void RegisterLoadingScreenTemplates(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(kLogoScreenTemplate,
                           Screen("LogoScreen", kLogoPicture, {1.0f, 1.0f, 1.0f, 1.0f}));
  catalog.RegisterTemplate(kDefaultScreenTemplate, Screen("DefaultScreen", kDefaultLoadingPicture,
                                                          {0.69f, 0.87f, 0.96f, 1.0f}));
  for (int i = 0; i < kLoadingPictureCount; ++i) {
    catalog.RegisterTemplate(LoadingPictureTemplate(i),
                             Screen("LoadingPicture" + std::to_string(i), LoadingPictureKey(i),
                                    {0.69f, 0.87f, 0.96f, 1.0f}));
  }
}

}  // namespace game
