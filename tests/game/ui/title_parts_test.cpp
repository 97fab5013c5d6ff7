// The title screen's parts that stand on their own: the built texts, the page
// addresses and the site rule, the grid's arrow-key neighbours, the scroll bounds
// and the clouds' drift.

#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/widget_factory.h"

#include "game/ui/levelselect_background_tumblewick.h"
#include "game/ui/levelselect_buttons.h"
#include "game/ui/scroll_rect_controller.h"
#include "game/ui/title_texts.h"
#include "game/ui/web_links.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_folder.h"
#include "tests/support/world_fixture.h"

namespace {

using game::LevelNeighbours;

// Holds the title's helpers to tables of input and expected result, without booting the game. The
// tests of texts, links and neighbours call free functions with values built on the spot, so they
// need no world. The last two build a canvas in an empty scene, attach one component and step the
// world, because those components set themselves up at start.
TEST(TitleTextsTest, TheLanguageOrderWrapsAndLeavesOthersAlone) {
  const std::vector<std::pair<int, int>> steps = {{10, 9},  {9, 14},  {14, 15},
                                                  {15, 34}, {34, 10}, {42, 42}};
  for (const auto& [from, to] : steps) EXPECT_EQ(game::NextLanguage(from), to) << from;
  EXPECT_STREQ(game::LanguageOwnName(14), "Français");
  EXPECT_STREQ(game::LanguageOwnName(42), "English");
}

TEST(TitleTextsTest, ASummaryCountsLockedLevelsAsNoStars) {
  game::LevelData slot;
  slot.starsCollected = std::vector<int>(60, -1);
  // The other 58 entries stay at -1; added up as they stand they would give 3 - 58 = -55, not 3.
  slot.starsCollected[0] = 3;
  slot.starsCollected[12] = 0;
  slot.timePlayed = std::vector<int>(60, 0);
  slot.timePlayed[0] = 40;
  slot.timePlayed[1] = 25;
  const game::SlotSummary summary = game::SummariseSlot(slot);
  EXPECT_EQ(summary.stars, 3);
  EXPECT_EQ(summary.seconds, 65);
  EXPECT_FALSE(summary.Complete());
  slot.starsCollected = std::vector<int>(60, 3);
  EXPECT_TRUE(game::SummariseSlot(slot).Complete());
}

// The expected values follow from twelve levels to a difficulty: the higher of the last level
// played and the highest level with a star, divided by 12 and held to 0 to 4. Level 13 gives 1,
// level 30 gives 2, and 999 would give 83 but is held to 4.
TEST(TitleTextsTest, TheFurthestDifficultyIsThatOfTheLastLevelPlayedOrTheHighestWon) {
  const struct {
    int lastLevel;
    std::vector<std::pair<int, int>> stars;  // level, stars
    int furthest;
  } cases[] = {
      {0, {}, 0},                    // a new game
      {13, {}, 1},                   // Junior's second level chosen, nothing won
      {2, {{30, 1}}, 2},             // an Expert level won, then a Starter one played
      {59, {{0, 3}}, 4},             // Wizard's last
      {-4, {{11, 0}, {12, -1}}, 0},  // open and locked levels are not reached
      {999, {}, 4},                  // damaged: held to the last difficulty
  };
  for (const auto& c : cases) {
    game::LevelData slot;
    slot.isEmpty = false;
    slot.lastLevelPlayed = c.lastLevel;
    slot.starsCollected = std::vector<int>(60, -1);
    for (const auto& [level, stars] : c.stars)
      slot.starsCollected[static_cast<std::size_t>(level)] = stars;
    EXPECT_EQ(game::FurthestDifficulty(slot), c.furthest) << c.lastLevel;
  }
}

// The sum is held at kMostSummarySeconds, which shows as 9999:59; two levels at the largest int
// would already overflow an int. One second below the limit plus 1 reaches it exactly, and 3000 +
// 725 = 3725 seconds is 62 full minutes (3720) and 5 seconds.
TEST(TitleTextsTest, HugeTimesFromTheSaveAddUpWithoutWrappingAndShowAtMost9999Minutes) {
  game::LevelData slot;
  slot.isEmpty = false;
  slot.starsCollected = std::vector<int>(60, 0);
  const struct {
    std::vector<int> times;
    int seconds;
    const char* shown;
  } cases[] = {
      {std::vector<int>(60, std::numeric_limits<int>::max()), game::kMostSummarySeconds, "9999:59"},
      {{std::numeric_limits<int>::max(), std::numeric_limits<int>::max(), -5},
       game::kMostSummarySeconds,
       "9999:59"},
      {{game::kMostSummarySeconds - 1, 1}, game::kMostSummarySeconds, "9999:59"},
      {{3000, 725}, 3725, "62:05"},
  };
  for (const auto& c : cases) {
    slot.timePlayed = c.times;
    // Fills the levels a short case leaves out with zero, so that the times match the 60 star
    // entries.
    slot.timePlayed.resize(60, 0);
    EXPECT_EQ(game::SummariseSlot(slot).seconds, c.seconds) << c.shown;
    const std::string text = game::SlotSummaryText(slot);
    // The size tags around the time make the match exact: without them 62:05 would also be found
    // in 162:05.
    EXPECT_NE(text.find(std::string("<size=60>") + c.shown + "</size>"), std::string::npos) << text;
  }
}

// Each expected privacy title is the last part of the page's address with its hyphens turned to
// spaces. Language 42 has no pages of its own and gets the English ones; the website page is the
// bare base without a language folder.
TEST(WebLinksTest, PagesFollowTheLanguage) {
  const std::string base = "https://www.nookwell.example";
  struct Case {
    int language;
    std::string privacyUrl, privacyTitle, termsUrl, back;
  };
  const std::vector<Case> cases = {
      {15, base + "/de/datenschutz-bestimmungen", "datenschutz bestimmungen",
       base + "/de/geschaftsbedingungen", "Zurück zum Lintwhistle"},
      {9, base + "/nl/privacybeleid", "privacybeleid", base + "/nl/voorwaarden",
       "Terug naar Lintwhistle"},
      {14, base + "/fr/politique-de-confidentialite", "politique de confidentialite",
       base + "/fr/termes-et-conditions", "Retour à Lintwhistle"},
      {34, base + "/es/politica-de-privacidad", "politica de privacidad",
       base + "/es/terminos-y-condiciones", "Volver a Lintwhistle"},
      {42, base + "/en/privacy-policy", "privacy policy", base + "/en/terms-and-conditions",
       "Back to Lintwhistle"}};
  for (const Case& c : cases) {
    const game::WebPage privacy = game::PrivacyPolicyPage(base, c.language);
    EXPECT_EQ(privacy.url, c.privacyUrl);
    EXPECT_EQ(privacy.title, c.privacyTitle);
    EXPECT_EQ(privacy.backLabel, c.back);
    EXPECT_EQ(game::TermsOfUsePage(base, c.language).url, c.termsUrl);
  }
  const game::WebPage site = game::WebsitePage(base, 10);
  EXPECT_EQ(site.url, base);
  EXPECT_EQ(site.title, "Nookwell by Vantorel");
}

// The whole host must match, not just the start of the text: one refused address merely begins
// with the site's host, and another has it before an @, where it is the user part and the real
// host follows. Capitals in scheme and host make no difference, while a port, a space or a
// backslash is refused.
TEST(WebLinksTest, OnlyHttpsAddressesOfTheMakersHostAreWithinTheSite) {
  const std::string base = "https://www.nookwell.example";
  const std::vector<std::pair<std::string, bool>> cases = {
      {base, true},
      {base + "/de/datenschutz-bestimmungen", true},
      {"HTTPS://WWW.Nookwell.example/en/", true},
      {base + "?q=1#top", true},
      {"http://www.nookwell.example/en/", false},
      {"https://www.nookwell.example.evil.example/", false},
      {"https://evil.example/?www.nookwell.example", false},
      {"https://www.nookwell.example@evil.example/", false},
      {"https://www.nookwell.example:8443/", false},
      {"https://www.nookwell.example\\@evil.example/", false},
      {"https://www.nookwell.example/a b", false},
      {"javascript:alert(1)", false},
      {"", false}};
  for (const auto& [url, within] : cases) EXPECT_EQ(game::IsWithinSite(url, base), within) << url;
}

TEST(WebLinksTest, TheWebsiteSettingMustBeAPlainHttpsAddress) {
  std::string error;
  // The closing slash is dropped, since page addresses are made by adding parts that begin with a
  // slash.
  EXPECT_EQ(game::ParseWebsiteSetting(R"({"websiteBaseAddress": "https://a.example/"})", error),
            "https://a.example");
  for (const char* bad :
       {R"({"websiteBaseAddress": "http://a.example"})", R"({"websiteBaseAddress": "https://"})",
        R"({"websiteBaseAddress": "https://a.example/path"})", R"({"websiteBaseAddress": 7})",
        R"({})", "not json", "[]"}) {
    error.clear();
    EXPECT_FALSE(game::ParseWebsiteSetting(bad, error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
  testing_support::LogCapture log;
  testing_support::TempFolder folder("brackenfold-website");
  EXPECT_FALSE(game::LoadWebsiteSetting(folder.Path() / "missing.json"));
  EXPECT_TRUE(log.Contains("no link opens"));
}

// Neighbours are listed as up, down, left, right. With six a row, button 1 has 7 below it (1 + 6),
// which is open; button 2 would have 8, past the last open index 7, so down leads to the first
// tab. Left and right stop at the row's ends: 5 does not lead to 6. Button 8, itself not open,
// keeps only up and down.
TEST(LevelNeighboursTest, TheArrowsLeadOnlyOntoOpenLevels) {
  constexpr int kTab = LevelNeighbours::kToFirstTab;
  constexpr int kNone = LevelNeighbours::kNoNeighbour;
  struct Case {
    int index, lastOpen, perRow;
    LevelNeighbours expected;
  };
  const std::vector<Case> cases = {
      // A new slot: level 1 only.
      {0, 0, 6, {kNone, kTab, kNone, kNone}},
      // Levels 1 to 8 open.
      {1, 7, 6, {kNone, 7, 0, 2}},
      {2, 7, 6, {kNone, kTab, 1, 3}},
      {5, 7, 6, {kNone, kTab, 4, kNone}},
      {6, 7, 6, {0, kTab, kNone, 7}},
      {7, 7, 6, {1, kTab, 6, kNone}},
      {8, 7, 6, {2, kTab, kNone, kNone}},
      // All open.
      {11, 11, 6, {5, kTab, 10, kNone}},
      {0, 11, 6, {kNone, 6, kNone, 1}},
      // Upright: three rows of four; the middle row leads both ways.
      {5, 11, 4, {1, 9, 4, 6}},
      {3, 11, 4, {kNone, 7, 2, kNone}},
      {4, 11, 4, {0, 8, kNone, 5}},
      {9, 11, 4, {5, kTab, 8, 10}},
      {5, 7, 4, {1, kTab, 4, 6}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(game::NeighboursOf(c.index, c.lastOpen, c.perRow), c.expected)
        << "button " << c.index << " with " << c.lastOpen << " open, " << c.perRow << " a row";
}

class TitleWidgetsTest : public testing_support::WorldFixture {
 protected:
  void SetUp() override { OpenEmptyScene(); }
};

TEST_F(TitleWidgetsTest, TheScrollStaysBetweenItsRestAndMaxXToTheLeft) {
  engine::Canvas& canvas = engine::CreateCanvas(world(), "Canvas");
  engine::RectTransform& view = engine::CreateRect(canvas.Owner(), "Scroll");
  view.SetSizeDelta({1000.0f, 400.0f});
  auto& scroll = view.Owner().AddComponent<engine::ScrollView>();
  engine::RectTransform& content = engine::CreateRect(view.Owner(), "Content");
  scroll.SetContent(content);
  auto& bounds = view.Owner().AddComponent<game::ScrollRectController>();
  // Given as a positive distance before the first step, because the component turns it into the
  // left bound, -300, at its start.
  bounds.maxX = 300.0f;
  Step();
  ASSERT_EQ(bounds.maxX, -300.0f) << "negated at start";
  const std::vector<std::pair<float, float>> cases = {
      {120.0f, 0.0f}, {-120.0f, -120.0f}, {-300.0f, -300.0f}, {-450.0f, -300.0f}};
  for (const auto& [moved, kept] : cases) {
    content.SetAnchoredPosition({moved, 25.0f});
    // Called by hand after each move, to have the bound applied: -450 is pulled back to -300 and
    // 120 to 0, while -120 stays.
    scroll.onValueChanged(0.0f);
    EXPECT_EQ(content.AnchoredPosition().x, kept) << moved;
  }
}

TEST_F(TitleWidgetsTest, TheFrontCloudsTakeTwoHundredSecondsAndJumpBack) {
  engine::Canvas& canvas = engine::CreateCanvas(world(), "Canvas");
  auto& clouds = canvas.Owner().AddComponent<game::LevelselectBackgroundTumblewick>();
  engine::RectTransform& front = engine::CreateRect(canvas.Owner(), "Front");
  engine::RectTransform& mid = engine::CreateRect(canvas.Owner(), "Mid");
  front.SetAnchoredPosition({0.0f, -190.0f});
  clouds.cloudsFront = front;
  clouds.cloudsMid = mid;
  Step();
  const double start = world().Clock().Time();
  StepUntil([&] { return world().Clock().Time() - start >= 100.0; }, 3100);
  EXPECT_NEAR(front.AnchoredPosition().x, -550.0f, 1.0f) << "halfway on the linear curve";
  EXPECT_EQ(front.AnchoredPosition().y, -190.0f) << "its height stays";
  // Stops just short of the end, because at 200 seconds the position jumps from -1100 to 0 and the
  // far end would be missed.
  StepUntil([&] { return world().Clock().Time() - start >= 199.95; }, 3100);
  EXPECT_NEAR(front.AnchoredPosition().x, -1100.0f, 1.0f);
  Step(2);
  EXPECT_NEAR(front.AnchoredPosition().x, 0.0f, 1.0f) << "back at the start";
  EXPECT_NEAR(mid.AnchoredPosition().x, -700.0f * (20.0f / 90.0f), 2.0f) << "its own loop";
}

}  // namespace
