// The pictures the build rasterises from assets/art, and the catalog keys that name
// them: every source has its pictures at both sizes, and every key reaches a file.

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/assets/asset_catalog.h"
#include "engine/assets/file_read.h"
#include "engine/assets/json_record.h"
#include "engine/assets/png_file.h"
#include "engine/platform/paths.h"
#include "engine/render/screen.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"

#include "game/scenes/game_interface.h"
#include "game/scenes/title_scene.h"
#include "game/widgets/streamed_textures.h"

namespace {

namespace fs = std::filesystem;

struct PictureSize {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  bool operator==(const PictureSize&) const = default;
};

// The size from a PNG's header, or none for a file that does not start as a PNG.
std::optional<PictureSize> PngSize(const fs::path& file) {
  std::array<unsigned char, 24> header{};
  std::ifstream in(file, std::ios::binary);
  if (!in.read(reinterpret_cast<char*>(header.data()), header.size())) return std::nullopt;
  constexpr std::array<unsigned char, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (!std::equal(kSignature.begin(), kSignature.end(), header.begin())) return std::nullopt;
  const auto bigEndian = [&header](std::size_t at) {
    return std::uint32_t{header[at]} << 24 | std::uint32_t{header[at + 1]} << 16 |
           std::uint32_t{header[at + 2]} << 8 | std::uint32_t{header[at + 3]};
  };
  return PictureSize{bigEndian(16), bigEndian(20)};
}

// The width and height that an SVG's root element declares, in pixels.
std::optional<PictureSize> DeclaredSize(const fs::path& svg) {
  std::ifstream in(svg);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::size_t begin = text.find("<svg");
  const std::size_t end = text.find('>', begin);
  if (begin == std::string::npos || end == std::string::npos) return std::nullopt;
  const std::string root = text.substr(begin, end - begin);
  const auto attribute = [&root](const std::string& name) -> std::optional<std::uint32_t> {
    const std::string opening = " " + name + "=\"";
    const std::size_t at = root.find(opening);
    if (at == std::string::npos) return std::nullopt;
    return static_cast<std::uint32_t>(std::stoul(root.substr(at + opening.size())));
  };
  const std::optional<std::uint32_t> width = attribute("width");
  const std::optional<std::uint32_t> height = attribute("height");
  if (!width || !height) return std::nullopt;
  return PictureSize{*width, *height};
}

const fs::path& SourceDir() {
  static const fs::path dir(BRACKENFOLD_SOURCE_DIR);
  return dir;
}

TEST(PicturesTest, EverySvgIsRasterisedAtItsSizeAndTwiceThat) {
  const fs::path art = SourceDir() / "assets" / "art";
  int sources = 0;
  for (const auto& item : fs::recursive_directory_iterator(art)) {
    if (item.path().extension() != ".svg") continue;
    ++sources;
    fs::path stem = fs::relative(item.path(), art);
    stem.replace_extension();
    const fs::path picture = engine::Paths::GeneratedAssetsPath() / (stem.string() + ".png");
    const fs::path hidpi = engine::Paths::GeneratedAssetsPath() / (stem.string() + "@2x.png");
    // Screens at the reference size; icons at the size their drawing declares.
    const bool icon =
        stem.string().rfind("Pictures/Icons/", 0) == 0 || stem.string().rfind("Icons/", 0) == 0;
    const std::optional<PictureSize> declared = DeclaredSize(item.path());
    if (icon) {
      ASSERT_TRUE(declared) << item.path() << " declares no width and height";
    }
    const PictureSize size = icon ? *declared : PictureSize{1920, 1080};
    EXPECT_EQ(PngSize(picture), size) << picture;
    EXPECT_EQ(PngSize(hidpi), (PictureSize{size.width * 2, size.height * 2})) << hidpi;
  }
  EXPECT_GE(sources, 18);
}

TEST(PicturesTest, EveryFileKeyOfTheShippedCatalogReachesAFileAndTheLoadingPicturesAreThere) {
  engine::AssetCatalog catalog;
  const fs::path file = SourceDir() / "assets" / "catalog.json";
  ASSERT_TRUE(catalog.ReadFile(file));
  catalog.SetGeneratedRoot(engine::Paths::GeneratedAssetsPath());

  const engine::FileReadResult read =
      engine::ReadWholeFile(file, engine::AssetCatalog::kMaxFileBytes);
  ASSERT_TRUE(read.ok) << read.error;
  const engine::JsonParseResult parsed = engine::ParseJson(read.bytes);
  ASSERT_TRUE(parsed.value) << parsed.error;
  for (const auto& item : parsed.value->at("assets").items()) {
    const engine::CatalogEntry* entry = catalog.Find(item.key());
    ASSERT_NE(entry, nullptr) << item.key();
    if (entry->kind == engine::AssetKind::Template) continue;
    EXPECT_TRUE(fs::is_regular_file(catalog.FullPath(*entry)))
        << item.key() << " -> " << catalog.FullPath(*entry);
  }
  // The loading screen's logo, its default screen and one picture per difficulty.
  for (const char* key :
       {"Pictures/Logo", "Pictures/Loading/Default", "Pictures/Loading/0", "Pictures/Loading/1",
        "Pictures/Loading/2", "Pictures/Loading/3", "Pictures/Loading/4"}) {
    const engine::CatalogEntry* entry = catalog.Find(key);
    ASSERT_NE(entry, nullptr) << key;
    EXPECT_EQ(entry->kind, engine::AssetKind::Picture) << key;
  }
}

// The logo screen is what every start waits for, in the browser before the title
// can be played: at its full size, so its edges stay sharp, in few bytes.
TEST(PicturesTest, TheLogoIsDrawnAtFullSizeInUnderAHundredKilobytes) {
  const fs::path logo = engine::Paths::GeneratedAssetsPath() / "Pictures" / "Logo.png";
  std::string error;
  const std::optional<engine::RgbaImage> image = engine::PngFile::Read(logo, false, error);
  ASSERT_TRUE(image) << error;
  EXPECT_EQ(image->width, 1920);
  EXPECT_EQ(image->height, 1080);
  EXPECT_LE(fs::file_size(logo), 100u * 1000u);
}

// How much each streamed icon of the title screen and the puzzle's interface is
// scaled where it is drawn biggest on a 2560x1440 screen: its picture fitted,
// aspect kept, into its widget's screen rectangle.
std::map<std::string, float> BiggestIconScales(const engine::AssetCatalog& catalog) {
  std::map<std::string, float> scales;
  engine::Screen::SetSize(2560, 1440);
  for (void (*build)(engine::World&) : {game::BuildTitleScene, game::BuildGameInterface}) {
    engine::World world;
    world.RegisterScene("Icons", build);
    world.LoadScene("Icons");
    world.CompletePendingLoads();
    for (const game::StreamedTextures* icon : world.FindComponents<game::StreamedTextures>(true)) {
      const std::string& key = icon->sprite.key;
      const engine::CatalogEntry* entry = catalog.Find(key);
      const auto* rect = icon->Owner().GetComponent<engine::RectTransform>();
      if (!entry || !rect) continue;
      const std::optional<PictureSize> picture = PngSize(catalog.FullPath(*entry));
      if (!picture) continue;
      const engine::Rect shown = rect->ScreenRect();
      const float scale = std::min(shown.width / static_cast<float>(picture->width),
                                   shown.height / static_cast<float>(picture->height));
      scales[key] = std::max(scales[key], scale);
    }
  }
  engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
  return scales;
}

TEST(PicturesTest, EveryIconIsRasterisedAtTheSizeItIsDrawnBiggestOnA2560x1440Screen) {
  engine::AssetCatalog catalog;
  ASSERT_TRUE(catalog.ReadFile(SourceDir() / "assets" / "catalog.json"));
  catalog.SetGeneratedRoot(engine::Paths::GeneratedAssetsPath());
  const std::map<std::string, float> scales = BiggestIconScales(catalog);
  EXPECT_GE(scales.size(), 20u) << "the title's icons and the puzzle's";
  for (const auto& [key, scale] : scales) {
    // Enlarged, an icon blurs on a large screen; far larger than drawn, it
    // shimmers on a small one and takes room on the atlas page for nothing.
    EXPECT_LE(scale, 1.0f) << key << " is enlarged: raise its SVG's width and height";
    EXPECT_GE(scale, 0.8f) << key << " is drawn much smaller than it is rasterised";
  }
}

}  // namespace
