/*
 * Checks that a text resource path leads to a .txt file under the resources folder and that its
 * bytes arrive unchanged. TempAssets supplies the root that TextResources then reads from.
 * Failures come back as an empty optional plus a single error line, which LogCapture collects for
 * the tests.
 */
#include "engine/assets/text_resources.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/log_capture.h"
#include "tests/support/temp_assets.h"

namespace {

using engine::TextResources;
using testing_support::LogCapture;
using testing_support::TempAssets;

TEST(TextResources, ReadsTheFileBehindAPathByteForByte) {
  TempAssets assets;
  // The mixed line ends and the two-byte UTF-8 character would show up any newline translation or
  // re-encoding.
  const std::string text = "Continue\r\nLoad game\n\xC3\xA9\n";
  assets.WriteResource("Translations/keys", text);
  EXPECT_EQ(assets.Root() / "resources" / "Translations" / "keys.txt",
            *TextResources::FileOf("Translations/keys"));

  LogCapture log;
  const auto asset = TextResources::Load("Translations/keys");
  ASSERT_TRUE(asset.has_value());
  EXPECT_EQ(text, asset->text);
  EXPECT_TRUE(log.Lines().empty());
}

TEST(TextResources, AnEmptyFileIsAnEmptyText) {
  TempAssets assets;
  assets.WriteResource("Empty", "");
  const auto asset = TextResources::Load("Empty");
  ASSERT_TRUE(asset.has_value());
  EXPECT_EQ("", asset->text);
}

TEST(TextResources, ReadsATextOfExactlyTheLimit) {
  TempAssets assets;
  // The limit is inclusive: kMaxBytes passes here, and one byte more fails in the test below.
  assets.WriteResource("Big", std::string(TextResources::kMaxBytes, 'a'));
  const auto asset = TextResources::Load("Big");
  ASSERT_TRUE(asset.has_value());
  EXPECT_EQ(TextResources::kMaxBytes, asset->text.size());
}

TEST(TextResources, AFailedLoadGivesNothingAndOneErrorLineWithTheReason) {
  TempAssets assets;
  assets.WriteResource("TooBig", std::string(TextResources::kMaxBytes + 1, 'a'));
  // A folder whose name ends in .txt, because the extension is added to the path: asking for
  // "Folder" lands on it.
  std::filesystem::create_directories(assets.Root() / "resources" / "Folder.txt");

  struct Case {
    const char* path;
    const char* reason;
  };
  // "Translations/../../outside" starts inside, but its second ".." climbs above the resources
  // folder, so checking only the start of a path would miss it.
  const Case cases[] = {
      {"Translations/Missing", "there is no file"},
      {"TooBig", "is larger than 1048576 bytes"},
      {"Folder", "is not a plain file"},
      {"../outside", "not inside the resources folder"},
      {"Translations/../../outside", "not inside the resources folder"},
      {"/etc/passwd", "not inside the resources folder"},
      {"", "not inside the resources folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // A new capture per case, so the count of one line is not upset by earlier failures.
    LogCapture log;
    EXPECT_FALSE(TextResources::Load(c.path).has_value());
    ASSERT_EQ(1u, log.Lines().size());
    EXPECT_EQ(engine::LogLevel::Error, log.Lines()[0].level);
    EXPECT_TRUE(log.Contains("Text resource \"" + std::string(c.path) + "\" cannot be loaded: "));
    EXPECT_TRUE(log.Contains(c.reason)) << log.Lines()[0].text;
  }
}

}  // namespace
