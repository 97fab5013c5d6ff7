/*
 * Gives each test an empty folder named after the process and the test, so parallel runs do not
 * share files, and removes it afterwards.
 */
#include "tests/engine/assets/asset_fixture.h"

#include <fstream>
#include <system_error>
#include <unistd.h>

namespace testing_support {

AssetFixture::AssetFixture() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info->test_suite_name()) + "_" + info->name();
  // Parameterised tests have slashes in their names, which would otherwise turn into nested
  // folders.
  for (char& c : name) {
    if (c == '/') c = '_';
  }
  folder_ = std::filesystem::path(::testing::TempDir()) /
            ("brackenfold_assets_" + std::to_string(getpid()) + "_" + name);
  std::filesystem::remove_all(folder_);
  std::filesystem::create_directories(folder_);
  assets().SetWaitForReads(true);
}

AssetFixture::~AssetFixture() {
  // Passing an error code keeps remove_all from throwing on a file system error, which would end
  // the program inside a destructor.
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

void AssetFixture::WriteFile(const std::string& relativePath, std::string_view content) {
  const std::filesystem::path file = folder_ / relativePath;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
}

void AssetFixture::WriteCatalog(std::string_view json) {
  WriteFile("catalog.json", json);
  assets().Catalog().ReadFile(folder_ / "catalog.json");
}

}  // namespace testing_support
