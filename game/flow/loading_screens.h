#pragma once
// The screens the loading screen streams: the maker's logo screen, the default
// screen and the five loading pictures, one per difficulty, as templates by key.
// Each is a full-screen rect with a canvas group, the group the fades work on.

#include <string>

#include "game/state/difficulties.h"

namespace engine {
class AssetCatalog;
}

namespace game {

inline constexpr const char* kLogoScreenTemplate = "Screens/Logo";
inline constexpr const char* kDefaultScreenTemplate = "Screens/Loading/Default";
inline constexpr int kLoadingPictureCount = kDifficultyCount;
// The pictures they show, by catalog key.
inline constexpr const char* kLogoPicture = "Pictures/Logo";
inline constexpr const char* kDefaultLoadingPicture = "Pictures/Loading/Default";

// "Screens/Loading/0" to "Screens/Loading/4".
[[nodiscard]] std::string LoadingPictureTemplate(int index);
// The loading picture of difficulty `index` ("Pictures/Loading/0" to "Pictures/Loading/4"),
// held to the difficulties there are.
[[nodiscard]] std::string LoadingPictureKey(int index);

void RegisterLoadingScreenTemplates(engine::AssetCatalog& catalog);

}  // namespace game
