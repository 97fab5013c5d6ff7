#include "game/flow/loading_screens.h"

#include "engine/assets/asset_catalog.h"
#include "engine/scene/game_object.h"

namespace game {
namespace {

engine::TemplateFactory NamedScreen(std::string name) {
  return [name = std::move(name)](engine::GameObject& root) { root.SetName(name); };
}

}  // namespace

std::string LoadingPictureTemplate(int index) { return "Screens/Loading/" + std::to_string(index); }

void RegisterLoadingScreenTemplates(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(kLogoScreenTemplate, NamedScreen("LogoScreen"));
  catalog.RegisterTemplate(kDefaultScreenTemplate, NamedScreen("DefaultScreen"));
  for (int i = 0; i < kLoadingPictureCount; ++i)
    catalog.RegisterTemplate(LoadingPictureTemplate(i), NamedScreen("LoadingPicture" + std::to_string(i)));
}

}  // namespace game
