#pragma once
// A headless world whose asset system reads from a fresh folder of its own, so
// that each test writes the catalog and files it needs. Deliveries wait for the
// worker, so a load completes on a known frame.

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/assets/asset_system.h"

#include "tests/support/world_fixture.h"

namespace testing_support {

class AssetFixture : public WorldFixture {
 protected:
  AssetFixture();
  ~AssetFixture() override;

  // Writes a file below the test's assets folder, making its folders.
  void WriteFile(const std::string& relativePath, std::string_view content);
  // Writes catalog.json and has the catalog read it.
  void WriteCatalog(std::string_view json);

  engine::AssetSystem& assets() { return world().Assets(); }
  [[nodiscard]] const std::filesystem::path& Folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
};

}  // namespace testing_support
