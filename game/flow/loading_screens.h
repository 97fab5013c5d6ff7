#pragma once
// The screens the loading screen streams: the maker's logo screen, the default
// screen and the five loading pictures, one per difficulty, as templates by key.

#include <string>

namespace engine {
class AssetCatalog;
}

namespace game {

inline constexpr const char* kLogoScreenTemplate = "Screens/Logo";
inline constexpr const char* kDefaultScreenTemplate = "Screens/Loading/Default";
inline constexpr int kLoadingPictureCount = 5;

// "Screens/Loading/0" to "Screens/Loading/4".
[[nodiscard]] std::string LoadingPictureTemplate(int index);

void RegisterLoadingScreenTemplates(engine::AssetCatalog& catalog);

}  // namespace game
