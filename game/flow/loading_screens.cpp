#include "game/flow/loading_screens.h"

#include <array>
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

// What a screen shows: its picture, the colours of the picture's top and bottom
// rows, which fill the screen above and below it where it is cropped no further
// (an upright screen), and the part of it that stays whole at every shape.
struct ScreenLook {
  std::string name;
  std::string pictureKey;
  engine::Color sky;
  engine::Color ground;
  engine::Rect keep;
};

// Every loading picture puts its two skunks and the friend between them in the
// middle; the logo's mark and name; the default screen's skunk, board and pieces.
constexpr engine::Rect kLoadingPictureKeep{490.0f, 110.0f, 940.0f, 540.0f};
constexpr engine::Rect kLogoKeep{260.0f, 190.0f, 1400.0f, 730.0f};
constexpr engine::Rect kDefaultKeep{410.0f, 150.0f, 1110.0f, 710.0f};
// The logo's glow fades to this cream before the picture's edges, all round.
constexpr engine::Color kLogoEdge = PaletteColor(251, 226, 192);

// The top and bottom rows of each difficulty's loading picture.
constexpr std::array<std::array<engine::Color, 2>, kLoadingPictureCount> kLoadingEdges = {{
    {PaletteColor(158, 216, 255), PaletteColor(127, 180, 96)},
    {PaletteColor(189, 227, 250), PaletteColor(110, 171, 107)},
    {PaletteColor(110, 104, 176), PaletteColor(77, 125, 85)},
    {PaletteColor(168, 218, 240), PaletteColor(171, 173, 96)},
    {PaletteColor(38, 44, 94), PaletteColor(75, 85, 134)},
}};

engine::RectTransform& Stretch(engine::GameObject& parent, std::string name) {
  engine::RectTransform& rect = engine::CreateRect(parent, std::move(name));
  rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  rect.SetSizeDelta({0.0f, 0.0f});
  return rect;
}

// A screen fills the overlay: the sky over its upper half and the ground under
// its lower one, and the picture over both, covering as much of the screen as
// keeping its middle whole allows.
engine::TemplateFactory Screen(ScreenLook look) {
  return [look = std::move(look)](engine::GameObject& root) {
    root.SetName(look.name);
    auto& rect = root.AddComponent<engine::RectTransform>();
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    root.AddComponent<engine::CanvasGroup>();
    root.AddComponent<engine::Image>().SetColor(look.sky);

    engine::RectTransform& ground = Stretch(root, "Ground");
    ground.SetAnchorMax({1.0f, 0.5f});
    auto& groundImage = ground.Owner().AddComponent<engine::Image>();
    groundImage.SetColor(look.ground);
    groundImage.SetRaycastTarget(false);

    engine::RectTransform& picture = engine::CreateRect(root, "Picture");
    auto& image = picture.Owner().AddComponent<engine::Image>();
    image.SetRaycastTarget(false);
    // The picture is streamed in with its screen and released with it.
    picture.Owner().AddComponent<StreamedTextures>(engine::AssetRef(look.pictureKey));
    picture.Owner().AddComponent<CustomImageSizer>().keep = look.keep;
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
                           Screen({"LogoScreen", kLogoPicture, kLogoEdge, kLogoEdge, kLogoKeep}));
  catalog.RegisterTemplate(
      kDefaultScreenTemplate,
      Screen({"DefaultScreen", kDefaultLoadingPicture, PaletteColor(255, 233, 204),
              PaletteColor(255, 212, 176), kDefaultKeep}));
  for (int i = 0; i < kLoadingPictureCount; ++i) {
    const auto& edges = kLoadingEdges[static_cast<std::size_t>(i)];
    engine::TemplateFactory screen =
        Screen({"LoadingPicture" + std::to_string(i), LoadingPictureKey(i), edges[0], edges[1],
                kLoadingPictureKeep});
    catalog.RegisterTemplate(LoadingPictureTemplate(i),
                             [screen = std::move(screen), i](engine::GameObject& root) {
                               screen(root);
                               DifficultyTag(root, i);
                             });
  }
}

}  // namespace game
