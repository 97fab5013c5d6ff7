/*
 * Checks how a text key becomes a text: the key's line in the key table picks the same line of the
 * current language table. The tests write small tables into temporary assets, load them through
 * Init, SetLanguage or a first lookup, and compare the texts, the public tables and the log. The
 * tables are static state, so the fixture resets them around each test. A log capture is made just
 * before the steps whose lines are to be counted.
 */
#include "game/state/translations.h"

#include <string>

#include <gtest/gtest.h>

#include "game/state/game_manager.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_assets.h"

namespace {

using engine::LogLevel;
using game::Translations;
using testing_support::LogCapture;
using testing_support::TempAssets;

constexpr int kDutch = 9;
constexpr int kEnglish = 10;
constexpr int kFrench = 14;
const std::string kPlaceholder = "This is not the string you are looking for!";

class TranslationsTest : public ::testing::Test {
 protected:
  TranslationsTest() { Translations::Reset(); }
  // The body runs before the members are destroyed, so the tables are reset while the temporary
  // assets still exist.
  ~TranslationsTest() override { Translations::Reset(); }

  void WriteTables(std::string_view keys, std::string_view english) {
    assets.WriteResource("Translations/keys", keys);
    assets.WriteResource("Translations/English", english);
  }

  TempAssets assets;
};

// The carriage return is cut from keys, or "Empty" would have to be looked up as "Empty\r". Texts
// keep theirs: the first English line gives "Play\r", while the last has no line end and so gives
// plain "Stars".
TEST_F(TranslationsTest, ACrLfKeyTableFindsItsKeysWhileACrLfTextKeepsItsCarriageReturn) {
  WriteTables("Play\r\nEmpty\r\nStars", "Play\r\nEmpty\r\nStars");
  assets.WriteResource("Translations/Dutch", "Spelen\nLeeg\nSterren");
  Translations::Init();
  Translations::SetLanguage(kDutch);

  EXPECT_EQ("Leeg", Translations::GetStringValue("Empty"));
  EXPECT_EQ("Sterren", Translations::GetStringValue("Stars"));
  EXPECT_EQ((std::vector<std::string>{"Play", "Empty", "Stars"}), Translations::keysTxt);

  Translations::SetLanguage(kEnglish);
  EXPECT_EQ("Play\r", Translations::GetStringValue("Play"));
  EXPECT_EQ("Stars", Translations::GetStringValue("Stars"));
}

TEST_F(TranslationsTest, BackslashNBecomesALineBreakWhenHandedOut) {
  // In the file these are a backslash and an n, not a line feed. The second text holds two
  // backslashes and an n: the first backslash stays and the second joins the n to make the line
  // break. A lone backslash at the end has nothing to join and stays.
  WriteTables("TimeoutLoad\nTwo\nTrailing", "Too long.\\nTry again.\nback\\\\n slash\nend\\");
  EXPECT_EQ("Too long.\nTry again.", Translations::GetStringValue("TimeoutLoad"));
  EXPECT_EQ("back\\\n slash", Translations::GetStringValue("Two"));
  EXPECT_EQ("end\\", Translations::GetStringValue("Trailing"));
  // The table itself keeps the escape; only the handed-out text changes.
  EXPECT_EQ("Too long.\\nTry again.", Translations::valuesTxt[0]);
}

TEST_F(TranslationsTest, ACaseSensitiveMissGivesThePlaceholderAndOneErrorLine) {
  WriteTables("Empty", "Empty");
  // This hit also loads the tables, so that the capture below sees nothing but the miss.
  EXPECT_EQ("Empty", Translations::GetStringValue("Empty"));

  LogCapture log;
  EXPECT_EQ(kPlaceholder, Translations::GetStringValue("empty"));
  ASSERT_EQ(1u, log.Lines().size());
  EXPECT_EQ(LogLevel::Error, log.Lines()[0].level);
  EXPECT_EQ("Error => Key 'empty' not found! => it is not in the key table", log.Lines()[0].text);
}

TEST_F(TranslationsTest, TheFirstOfTwoEqualKeysWins) {
  WriteTables("Play\nBack\nPlay", "first\nback\nsecond");
  EXPECT_EQ("first", Translations::GetStringValue("Play"));
}

TEST_F(TranslationsTest, EmptyLinesKeepTheirPlaceAndAFinalLineFeedGivesAnEmptyEntry) {
  // Splits into "A", "", "B" and "", four entries. Were the empty line dropped from one table
  // alone, B would no longer line up with b. The empty key is itself in the table, so looking it
  // up is a hit with an empty text.
  WriteTables("A\n\nB\n", "a\n\nb\n");
  EXPECT_EQ("b", Translations::GetStringValue("B"));
  EXPECT_EQ(4u, Translations::keysTxt.size());
  EXPECT_EQ("", Translations::GetStringValue(""));
}

TEST_F(TranslationsTest, ALookupBeforeInitAnswersInEnglishAndALanguageChangeTakesOver) {
  WriteTables("Play\nBack", "Play\nBack");
  assets.WriteResource("Translations/Dutch", "Spelen\nTerug");
  EXPECT_TRUE(Translations::keysTxt.empty());

  // With no Init before it, the lookup itself has to load the key table and the English one.
  EXPECT_EQ("Back", Translations::GetStringValue("Back"));
  Translations::SetLanguage(kDutch);
  EXPECT_EQ("Terug", Translations::GetStringValue("Back"));
}

TEST_F(TranslationsTest, BeforeInitTheAnswerIsEnglishAndAfterItTheSavedLanguage) {
  WriteTables("Play", "Play");
  assets.WriteResource("Translations/Dutch", "Spelen");
  // The saved state is shared by the whole process, so it is put back at the end. The checks
  // between are EXPECT, not ASSERT, because a failed ASSERT would return before that.
  const auto saved = game::GameManager::saveslots;
  game::GameManager::saveslots = game::SaveSlots{};
  game::GameManager::saveslots->language = kDutch;

  EXPECT_EQ("Play", Translations::GetStringValue("Play"));
  Translations::Init();
  EXPECT_EQ((std::vector<std::string>{"Play"}), Translations::keysTxt);
  EXPECT_EQ("Spelen", Translations::GetStringValue("Play"));
  game::GameManager::saveslots = saved;
}

TEST_F(TranslationsTest, ATableOfAnotherLengthKeepsEveryTextThatLinesUpWithOneWarning) {
  const struct {
    const char* what;
    const char* keys;
    const char* french;
    std::string menu;
    const char* warning;
  } cases[] = {
      {"one line short", "Play\nBack\nMenu", "Jouer\nRetour", kPlaceholder,
       "Translations/French has 2 lines, but the key table has 3;"},
      {"a line feed too many", "Play\nBack\nMenu", "Jouer\nRetour\nMenu\n", "Menu",
       "Translations/French has 4 lines, but the key table has 3;"},
      {"a line feed too many in the keys", "Play\nBack\nMenu\n", "Jouer\nRetour\nMenu", "Menu",
       "Translations/French has 3 lines, but the key table has 4;"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this, the tables and the record of warnings already given would carry over from the
    // case before.
    Translations::Reset();
    // The English table gets as many lines as the keys, so French is the only table of another
    // length.
    WriteTables(c.keys, c.keys);
    assets.WriteResource("Translations/French", c.french);
    Translations::Init();

    LogCapture log;
    Translations::SetLanguage(kFrench);
    EXPECT_EQ("Jouer", Translations::GetStringValue("Play"));
    EXPECT_EQ("Retour", Translations::GetStringValue("Back"));
    EXPECT_EQ(c.menu, Translations::GetStringValue("Menu"));
    // Going away and back must not repeat the warning, hence the count of one below.
    Translations::SetLanguage(kEnglish);
    Translations::SetLanguage(kFrench);
    EXPECT_EQ("Retour", Translations::GetStringValue("Back"));
    EXPECT_EQ(c.menu == kPlaceholder ? 1u : 0u, log.Count(LogLevel::Error));
    ASSERT_EQ(1u, log.Count(LogLevel::Warning));
    EXPECT_TRUE(log.Contains(c.warning)) << log.Lines().front().text;
  }
}

// An empty file does not count as a table with one empty line: that would give an empty text for
// Play and the placeholder for the rest. Choosing French again adds no second warning.
TEST_F(TranslationsTest, AnEmptyLanguageTableIsReportedOnceAndEnglishIsShown) {
  WriteTables("Play\nBack\nMenu", "Play\nBack\nMenu");
  assets.WriteResource("Translations/French", "");
  Translations::Init();

  LogCapture log;
  Translations::SetLanguage(kFrench);
  EXPECT_EQ("Back", Translations::GetStringValue("Back"));
  Translations::SetLanguage(kFrench);
  EXPECT_EQ("Menu", Translations::GetStringValue("Menu"));
  EXPECT_EQ(0u, log.Count(LogLevel::Error));
  ASSERT_EQ(1u, log.Count(LogLevel::Warning));
  EXPECT_TRUE(log.Contains("Translations/French is empty, but the key table has 3 lines"));
}

TEST_F(TranslationsTest, BytesThatAreNotUtf8BecomeReplacementCharactersWithOneWarningATable) {
  const std::string fffd = "\xEF\xBF\xBD";
  // A Windows-1252 quote, a lone 0xFF, a sequence cut short and an overlong slash.
  WriteTables(
      "Play\nBack\nSt\xFF"
      "ars\nMenu",
      "\x93Play\x94\nBack\nSt\xE2\x82"
      "ars\n\xC0\xAF Menu \xC3\xA9");
  LogCapture log;
  Translations::Init();
  Translations::SetLanguage(kEnglish);
  EXPECT_EQ(fffd + "Play" + fffd, Translations::GetStringValue("Play"));
  EXPECT_EQ("Back", Translations::GetStringValue("Back"));
  // The damaged key is repaired in the same way as the text, so it is found under its repaired
  // spelling.
  EXPECT_EQ("St" + fffd + "ars", Translations::GetStringValue("St" + fffd + "ars"));
  // The overlong pair gives two replacement characters, one for each byte, whereas the sequence
  // cut short above gives a single one for its two bytes. The valid two-byte letter at the end is
  // untouched.
  EXPECT_EQ(fffd + fffd + " Menu \xC3\xA9", Translations::GetStringValue("Menu"));
  EXPECT_EQ(0u, log.Count(LogLevel::Error));
  ASSERT_EQ(2u, log.Count(LogLevel::Warning));
  EXPECT_TRUE(log.Contains("Translations/keys has bytes that are not UTF-8 on line 3;"));
  // The bad English lines are 1, 3 and 4: the first is named and the other two are counted.
  EXPECT_TRUE(log.Contains(
      "Translations/English has bytes that are not UTF-8 on line 1 and on 2 more lines;"));
}

TEST_F(TranslationsTest, AShortEnglishTableIsKeptWithOneWarningAndThePlaceholderPastItsEnd) {
  WriteTables("Play\nBack\nMenu", "Play\nBack");
  LogCapture log;
  Translations::Init();
  EXPECT_EQ("Back", Translations::GetStringValue("Back"));
  EXPECT_EQ(kPlaceholder, Translations::GetStringValue("Menu"));
  // Choosing English once more must not warn a second time about the same short table.
  Translations::SetLanguage(kEnglish);
  ASSERT_EQ(1u, log.Count(LogLevel::Warning));
  EXPECT_TRUE(log.Contains("Translations/English"));
  EXPECT_TRUE(log.Contains(
      "Error => Key 'Menu' not found! => it is on line 3 of the key table, but the language table "
      "has only 2 lines"));
}

TEST_F(TranslationsTest, AByteOrderMarkIsDroppedFromEachTableWithOneWarning) {
  const std::string bom = "\xEF\xBB\xBF";
  // A mark left in place would become part of the first key, and the lookup of "Play" would miss.
  WriteTables(bom + "Play\r\nBack", bom + "Play\nBack");
  assets.WriteResource("Translations/Dutch", bom + "Spelen\nTerug");
  LogCapture log;
  Translations::Init();
  EXPECT_EQ("Play", Translations::keysTxt[0]);
  EXPECT_EQ("Play", Translations::GetStringValue("Play"));
  Translations::SetLanguage(kDutch);
  EXPECT_EQ("Spelen", Translations::GetStringValue("Play"));
  // Tables already reported are chosen again here, and the count stays at three.
  Translations::SetLanguage(kEnglish);
  Translations::SetLanguage(kDutch);
  EXPECT_EQ(0u, log.Count(LogLevel::Error));
  ASSERT_EQ(3u, log.Count(LogLevel::Warning)) << "one for each of the three tables";
  for (const char* table : {"Translations/keys", "Translations/English", "Translations/Dutch"})
    EXPECT_TRUE(log.Contains(table)) << table;
}

TEST_F(TranslationsTest, ALanguageWithoutATableOfItsOwnGetsEnglish) {
  WriteTables("Play", "Play");
  assets.WriteResource("Translations/Italian", "Giocare");
  Translations::Init();
  for (int language : {21, 0, 42, -1, 99999}) {
    SCOPED_TRACE(language);
    // Emptied so that the English answer has to come from this SetLanguage call and not from texts
    // left by the round before.
    Translations::valuesTxt.clear();
    LogCapture log;
    Translations::SetLanguage(language);
    EXPECT_EQ("Play", Translations::GetStringValue("Play"));
    ASSERT_EQ(1u, log.Lines().size());
    EXPECT_EQ(LogLevel::Warning, log.Lines()[0].level);
    EXPECT_EQ("Language " + std::to_string(language) +
                  " has no translation table; the texts are shown in English.",
              log.Lines()[0].text);
  }
}

TEST_F(TranslationsTest, AMissingLanguageTableKeepsEnglishAndIsReportedOnce) {
  WriteTables("Play", "Play");
  assets.WriteResource("Translations/French", "Jouer");
  Translations::Init();
  Translations::SetLanguage(kEnglish);

  LogCapture log;
  // The Dutch table was never written. This is the first of two tries at it, yet a single error is
  // expected in the end.
  Translations::SetLanguage(kDutch);
  EXPECT_EQ("Play", Translations::GetStringValue("Play"));
  Translations::SetLanguage(kFrench);
  EXPECT_EQ("Jouer", Translations::GetStringValue("Play"));
  // From another language, a missing table brings English back rather than
  // leaving the player with the wrong language.
  Translations::SetLanguage(kDutch);
  EXPECT_EQ("Play", Translations::GetStringValue("Play"));

  ASSERT_EQ(1u, log.Lines().size());
  EXPECT_EQ(LogLevel::Error, log.Lines()[0].level);
  EXPECT_TRUE(log.Contains("Text resource \"Translations/Dutch\" cannot be loaded"));
}

TEST_F(TranslationsTest, MissingTablesNeverStopTheStartAndAreReadOnlyOnce) {
  LogCapture log;
  Translations::Init();
  // Init returns although both tables are absent, with one line for each.
  EXPECT_EQ(2u, log.Lines().size());  // the key table and the English table
  log.Clear();

  EXPECT_EQ(kPlaceholder, Translations::GetStringValue("Continue"));
  EXPECT_EQ(kPlaceholder, Translations::GetStringValue("Continue"));
  // Only the two misses: the absent files are not looked for again on every lookup.
  ASSERT_EQ(2u, log.Lines().size());
  EXPECT_TRUE(log.Lines()[1].text.starts_with("Error => Key 'Continue' not found! => "));
}

TEST_F(TranslationsTest, AnEnglishTableThatCannotBeLoadedKeepsTheTableInUse) {
  WriteTables("Play", "Play");
  assets.WriteResource("Translations/French", "Jouer");
  Translations::Init();
  Translations::SetLanguage(kFrench);
  // Removed after it was loaded, so the fallback from Dutch to English fails as well and French is
  // all that is left to show.
  assets.RemoveResource("Translations/English");

  LogCapture log;
  Translations::SetLanguage(kDutch);
  EXPECT_EQ("Jouer", Translations::GetStringValue("Play"));
  EXPECT_EQ(2u, log.Count(LogLevel::Error));  // Dutch, then English
}

}  // namespace
