/*
 * Feeds catalog texts and files to AssetCatalog and checks the entries, resolved paths and log
 * lines that come out. Two kinds of trouble are kept apart: damage to the document as a whole
 * makes reading fail and leaves the catalog empty, while a bad entry is skipped with a warning and
 * the rest is kept. Templates registered from code live beside the file's entries and outlast a
 * reread. The parameterised suites check a fragment of the log message too, so each case must fail
 * for its own reason. Changing the wording of a message therefore means changing these tables.
 */
#include "engine/assets/asset_catalog.h"

#include <fstream>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "engine/scene/game_object.h"

#include "tests/engine/assets/asset_fixture.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_folder.h"

namespace {

using engine::AssetCatalog;
using engine::AssetKind;
using testing_support::LogCapture;

// Holds one entry of each kind the tests use. The template entry has no path, because its content
// comes from code and not from a file.
constexpr const char* kGoodCatalog = R"({
  "version": 1,
  "assets": {
    "Texts/Intro": { "kind": "text", "path": "texts/intro.txt" },
    "Pictures/Logo": { "kind": "picture", "path": "pictures/logo.png" },
    "Sounds/Click": { "kind": "sound", "path": "sounds/click.wav" },
    "Templates/Skunk": { "kind": "template" }
  }
})";

TEST(AssetCatalogTest, ReadsFileEntriesWithTheirKindsAndPathsBelowTheCatalogFolder) {
  AssetCatalog catalog;
  ASSERT_TRUE(catalog.ReadText(kGoodCatalog, "/game/assets", "test catalog"));
  EXPECT_EQ(catalog.Size(), 4u);

  const engine::CatalogEntry* intro = catalog.Find("Texts/Intro");
  ASSERT_NE(intro, nullptr);
  EXPECT_EQ(intro->kind, AssetKind::Text);
  EXPECT_EQ(catalog.FullPath(*intro), std::filesystem::path("/game/assets/texts/intro.txt"));
  EXPECT_EQ(catalog.Find("Pictures/Logo")->kind, AssetKind::Picture);
  EXPECT_EQ(catalog.Find("Sounds/Click")->kind, AssetKind::Sound);
  EXPECT_EQ(catalog.Find("Missing"), nullptr);

  // The file names the template; code supplies its factory, before or after reading.
  const engine::CatalogEntry* skunk = catalog.Find("Templates/Skunk");
  ASSERT_NE(skunk, nullptr);
  EXPECT_EQ(skunk->kind, AssetKind::Template);
  // An entry can exist without its factory, so finding the key does not mean the template can be
  // used yet.
  EXPECT_EQ(skunk->objectTemplate, nullptr);
  catalog.RegisterTemplate("Templates/Skunk", [](engine::GameObject&) {});
  // The key is looked up afresh after registering; the test does not rely on the pointer it got
  // earlier.
  ASSERT_NE(catalog.Find("Templates/Skunk")->objectTemplate, nullptr);
  EXPECT_EQ(catalog.Find("Templates/Skunk")->objectTemplate->Key(), "Templates/Skunk");
}

TEST(AssetCatalogTest, RegisteredTemplatesSurviveRereadingTheFileAndAFileEntryKeepsItsKey) {
  LogCapture log;
  AssetCatalog catalog;
  catalog.RegisterTemplate("Templates/Tile", [](engine::GameObject&) {});
  // Registers a template under a key that the file also uses, to set up the clash checked below.
  catalog.RegisterTemplate("Texts/Intro", [](engine::GameObject&) {});
  ASSERT_TRUE(catalog.ReadText(kGoodCatalog, "/a", "first"));
  EXPECT_NE(catalog.Find("Templates/Tile"), nullptr);
  // A key names one asset: the file's text wins over the template of the same key.
  EXPECT_EQ(catalog.Find("Texts/Intro")->kind, AssetKind::Text);
  EXPECT_TRUE(log.Contains("Texts/Intro"));

  // The reread replaces what came from the file and keeps what came from code. With the file's
  // text gone, Texts/Intro shows its registered template again, so the clash had only hidden it.
  // That leaves the two templates, hence a size of 2.
  ASSERT_TRUE(catalog.ReadText(R"({"version":1,"assets":{}})", "/b", "second"));
  EXPECT_EQ(catalog.Find("Pictures/Logo"), nullptr);
  ASSERT_NE(catalog.Find("Templates/Tile"), nullptr);
  EXPECT_EQ(catalog.Find("Texts/Intro")->kind, AssetKind::Template);
  EXPECT_EQ(catalog.Size(), 2u);
}

struct DamagedCase {
  const char* name;
  // Owns its text, unlike the other two members, because some cases build theirs at run time by
  // joining or repeating strings.
  std::string text;
  const char* why;
};

class DamagedCatalogTest : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedCatalogTest, GivesOneClearErrorAndAnEmptyCatalog) {
  AssetCatalog catalog;
  // Starts from a filled catalog, so that the size of 0 below proves that a failed read drops the
  // old entries and does not merely add none.
  ASSERT_TRUE(catalog.ReadText(kGoodCatalog, "/a", "good"));
  // Created after the good read, so the single line expected below belongs to the damaged one.
  LogCapture log;
  EXPECT_FALSE(catalog.ReadText(GetParam().text, "/a", "assets/catalog.json"));
  EXPECT_EQ(catalog.Size(), 0u);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
  EXPECT_TRUE(log.Contains("The asset catalog assets/catalog.json is damaged"))
      << log.Lines()[0].text;
  EXPECT_TRUE(log.Contains(GetParam().why)) << log.Lines()[0].text;
}

// Gives that many arrays inside one another: a depth of 2 makes [[]]. The result is valid JSON, so
// only a depth limit can reject it.
std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// TooLarge is one byte over the limit and made of spaces, which is no JSON either. Expecting the
// size message shows that the size is checked before parsing. TooDeep puts 40 arrays inside two
// objects, 42 levels in all, and closes every one of them. The last argument names each case;
// GoogleTest needs these names to be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedCatalogTest,
    ::testing::Values(
        DamagedCase{"CutShort", R"({"version":1,"assets":{"a":{"kind":"text",)", "parse error"},
        DamagedCase{"NotAnObject", R"([1, 2, 3])", "not a JSON object"},
        DamagedCase{"NoVersion", R"({"assets":{}})", "\"version\" is not 1"},
        DamagedCase{"LaterVersion", R"({"version":2,"assets":{}})", "\"version\" is not 1"},
        DamagedCase{"AssetsNotAnObject", R"({"version":1,"assets":["a"]})",
                    "\"assets\" is not an object"},
        DamagedCase{"TooDeep", R"({"version":1,"assets":{"a":)" + Nested(40) + "}}",
                    "nesting is deeper"},
        DamagedCase{"TooLarge", std::string(AssetCatalog::kMaxFileBytes + 1, ' '),
                    "over the limit"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(AssetCatalogTest, TooManyEntriesIsDamage) {
  std::string text = R"({"version":1,"assets":{)";
  // The <= is meant: counting from 0 up to and including the limit gives one entry more than is
  // allowed.
  for (std::size_t i = 0; i <= AssetCatalog::kMaxEntries; ++i) {
    // Puts a comma before every key but the first, giving "k0":{...},"k1":{...}. The keys differ,
    // so each one counts as an entry of its own.
    text += (i ? ",\"k" : "\"k") + std::to_string(i) + R"(":{"kind":"template"})";
  }
  text += "}}";
  AssetCatalog catalog;
  LogCapture log;
  EXPECT_FALSE(catalog.ReadText(text, "/a", "big"));
  EXPECT_EQ(catalog.Size(), 0u);
  EXPECT_TRUE(log.Contains("more than " + std::to_string(AssetCatalog::kMaxEntries)));
}

struct BadEntryCase {
  const char* name;
  // Raw JSON placed as the value of the key Bad. It need not be an object, which lets one case
  // pass a plain string.
  const char* entry;
  const char* why;
};

class BadCatalogEntryTest : public ::testing::TestWithParam<BadEntryCase> {};

TEST_P(BadCatalogEntryTest, IsSkippedWithAWarningAndTheRestIsKept) {
  // The good entry stands after the bad one, so finding it shows that reading went on past the
  // fault.
  const std::string text = std::string(R"({"version":1,"assets":{"Bad":)") + GetParam().entry +
                           R"(,"Good":{"kind":"text","path":"good.txt"}}})";
  AssetCatalog catalog;
  LogCapture log;
  // A bad entry does not make the read fail. Callers that look only at the result will not learn
  // of it; the warning is the sign.
  EXPECT_TRUE(catalog.ReadText(text, "/a", "assets/catalog.json"));
  EXPECT_EQ(catalog.Find("Bad"), nullptr);
  EXPECT_NE(catalog.Find("Good"), nullptr);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Warning);
  EXPECT_TRUE(log.Contains("Asset catalog entry 'Bad' in assets/catalog.json is skipped"))
      << log.Lines()[0].text;
  EXPECT_TRUE(log.Contains(GetParam().why)) << log.Lines()[0].text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadCatalogEntryTest,
    ::testing::Values(
        BadEntryCase{"AbsolutePath", R"({"kind":"text","path":"/etc/passwd"})", "is absolute"},
        BadEntryCase{"ClimbsOut", R"({"kind":"sound","path":"../secret.wav"})", "climbs out"},
        BadEntryCase{"ClimbsOutMidway", R"({"kind":"picture","path":"a/../../b.png"})",
                     "climbs out"},
        BadEntryCase{"EmptyPath", R"({"kind":"text","path":""})", "path is empty"},
        BadEntryCase{"NulInPath", R"({"kind":"text","path":"a.txt\u0000.png"})", "NUL"},
        BadEntryCase{"NoPath", R"({"kind":"text"})", "no \"path\""},
        BadEntryCase{"PathNotText", R"({"kind":"text","path":7})", "no \"path\""},
        BadEntryCase{"UnknownKind", R"({"kind":"movie","path":"a.mp4"})", "\"kind\""},
        BadEntryCase{"NotAnObject", R"("a.txt")", "not an object"}),
    [](const auto& param) { return std::string(param.param.name); });

// Built pictures lie in a generated folder beside the shipped one; a shipped file
// wins, so a hand-made picture can replace a generated one.
struct GeneratedRootCase {
  const char* name;
  bool shipped;
  bool generated;
  // The folder below the temporary one in which the file must be found. If neither file exists it
  // is still the shipped folder, so a later read error names the expected place.
  const char* expectedRoot;
};

class GeneratedRootTest : public testing::TestWithParam<GeneratedRootCase> {};

TEST_P(GeneratedRootTest, FindsTheShippedFileFirstThenTheGeneratedOne) {
  const GeneratedRootCase& param = GetParam();
  const testing_support::TempFolder folder{"brackenfold-catalog"};
  const std::filesystem::path shippedRoot = folder / "shipped";
  const std::filesystem::path generatedRoot = folder / "generated";
  for (const auto& [present, root] :
       {std::pair{param.shipped, shippedRoot}, std::pair{param.generated, generatedRoot}}) {
    // Both folders are made in every case, so only the presence of the picture itself differs
    // between them.
    std::filesystem::create_directories(root / "Pictures");
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the catalog looks for it.
    if (present) std::ofstream(root / "Pictures" / "Logo.png") << "png";
  }
  AssetCatalog catalog;
  ASSERT_TRUE(catalog.ReadText(
      R"({"version":1,"assets":{"Pictures/Logo":{"kind":"picture","path":"Pictures/Logo.png"}}})",
      shippedRoot, "test catalog"));
  // The root is set after reading, so the choice between the two folders has to be made when a
  // path is asked for and not when the entry is read.
  catalog.SetGeneratedRoot(generatedRoot);
  EXPECT_EQ(catalog.FullPath(*catalog.Find("Pictures/Logo")),
            folder / param.expectedRoot / "Pictures" / "Logo.png");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GeneratedRootTest,
    testing::Values(GeneratedRootCase{"ShippedOnly", true, false, "shipped"},
                    GeneratedRootCase{"GeneratedOnly", false, true, "generated"},
                    GeneratedRootCase{"Both", true, true, "shipped"},
                    GeneratedRootCase{"NeitherNamesTheShippedPath", false, false, "shipped"}),
    [](const auto& param) { return std::string(param.param.name); });

using CatalogFileTest = testing_support::AssetFixture;

TEST_F(CatalogFileTest, AMissingFileIsLoggedAndLeavesTheCatalogEmpty) {
  LogCapture log;
  // The fixture's folder is new and this test writes nothing to it, so the file is sure to be
  // missing.
  EXPECT_FALSE(assets().Catalog().ReadFile(Folder() / "catalog.json"));
  EXPECT_EQ(assets().Catalog().Size(), 0u);
  ASSERT_EQ(log.Count(engine::LogLevel::Error), 1u);
  EXPECT_TRUE(log.Contains("The asset catalog cannot be read: there is no file"));
}

TEST_F(CatalogFileTest, TheShippedCatalogReadsCleanly) {
  LogCapture log;
  engine::AssetCatalog shipped;
  EXPECT_TRUE(
      shipped.ReadFile(std::filesystem::path(BRACKENFOLD_SOURCE_DIR) / "assets" / "catalog.json"));
  // A successful read is not enough here, since a skipped entry only warns. An empty log shows
  // that no entry of the real catalog was dropped.
  EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
