// Checks the tables the app ships: the same number of lines in every table, clean
// UTF-8, every text filled in, and every key the code asks for present.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/paths.h"

#include "game/state/translations.h"

namespace {

using game::Translations;

// The tables are read straight from the source tree, past the engine's resource loading, so the
// checks see the bytes as they are stored.
const std::filesystem::path kTableFolder =
    std::filesystem::path(BRACKENFOLD_SOURCE_DIR) / "assets" / "resources" / "Translations";

// Binary mode keeps carriage returns and byte-order marks for the checks below. A file that cannot
// be opened fails the expectation and yields an empty string, and the test runs on.
std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  EXPECT_TRUE(in.good()) << "cannot open " << file;
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Gives one more line than there are line feeds: "a\nb\n" becomes "a", "b" and an empty line, and
// an empty text becomes one empty line. Carriage returns stay in the lines.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t lf; (lf = text.find('\n', start)) != std::string::npos; start = lf + 1)
    lines.push_back(text.substr(start, lf - start));
  lines.push_back(text.substr(start));
  return lines;
}

// Strict UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF. Returns
// the offset of the first bad byte, or npos.
std::size_t FirstInvalidUtf8(const std::string& text) {
  // Plain char may be signed, and then bytes from 0x80 up would compare as negative numbers.
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n) {
    const unsigned char b = bytes[i];
    std::size_t length = 0;
    char32_t cp = 0;
    if (b < 0x80) {
      ++i;
      continue;
    } else if (b >= 0xC2 && b <= 0xDF) {
      // C0 and C1 are left out because they could only encode values below 0x80. That is why the
      // overlong test further down needs no case for two bytes. The mask keeps the payload bits of
      // the lead byte.
      length = 2, cp = b & 0x1Fu;
    } else if (b >= 0xE0 && b <= 0xEF) {
      length = 3, cp = b & 0x0Fu;
    } else if (b >= 0xF0 && b <= 0xF4) {
      length = 4, cp = b & 0x07u;
    } else {
      // Reached by a continuation byte where a lead byte belongs, by C0 and C1, and by F5 and
      // above.
      return i;
    }
    // Must come before the loop, which would otherwise read past the end. For "a\xC3", i is 1 and
    // length 2, so 3 > 2 and offset 1 is returned.
    if (i + length > n) return i;
    for (std::size_t k = 1; k < length; ++k) {
      if ((bytes[i + k] & 0xC0u) != 0x80u) return i;
      // Each continuation byte adds six bits: C3 A7 starts as 3 and becomes (3 << 6) | 0x27, which
      // is 0xE7.
      cp = (cp << 6) | (bytes[i + k] & 0x3Fu);
    }
    // These can be judged only once the whole value is known: ED A0 80 has a valid shape but
    // decodes to 0xD800, and F4 90 80 80 to 0x110000. The offset returned is that of the lead
    // byte.
    const bool overlong = (length == 3 && cp < 0x800) || (length == 4 && cp < 0x10000);
    if (overlong || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return i;
    i += length;
  }
  return std::string::npos;
}

TEST(ShippedTranslations, TheStrictUtf8CheckRejectsWhatItShould) {
  // The literal is split after \xA7 because a hex escape takes every hex digit that follows, and
  // the "a" of "ais" is one.
  EXPECT_EQ(std::string::npos, FirstInvalidUtf8("Fran\xC3\xA7"
                                                "ais \xE2\x80\x93 \xF0\x9F\x8C\x9F"));
  EXPECT_EQ(1u, FirstInvalidUtf8("a\xC3"));             // cut short
  EXPECT_EQ(0u, FirstInvalidUtf8("\xC0\xAF"));          // overlong slash
  EXPECT_EQ(0u, FirstInvalidUtf8("\xED\xA0\x80"));      // a surrogate
  EXPECT_EQ(0u, FirstInvalidUtf8("\xF4\x90\x80\x80"));  // past U+10FFFF
  EXPECT_EQ(0u, FirstInvalidUtf8("\xE9t\xE9"));         // Latin-1
}

TEST(ShippedTranslations, EveryTableIsLineAlignedCleanUtf8AndFilledIn) {
  const std::vector<std::string> keys = Lines(ReadFile(kTableFolder / "keys.txt"));
  const std::vector<std::string> english = Lines(ReadFile(kTableFolder / "English.txt"));

  std::set<std::string> seen;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    EXPECT_FALSE(keys[i].empty()) << "keys.txt line " << i + 1 << " is empty";
    // The lookup takes the first of two equal keys, so the text of a repeated key could never be
    // shown.
    EXPECT_TRUE(seen.insert(keys[i]).second)
        << "keys.txt line " << i + 1 << " repeats \"" << keys[i] << "\"";
  }

  // The key table goes through the same checks as the languages; its line count is then compared
  // with itself.
  for (const char* language : {"keys", "Dutch", "English", "French", "German", "Spanish"}) {
    SCOPED_TRACE(language);
    const std::string text = ReadFile(kTableFolder / (std::string(language) + ".txt"));
    // Needs its own check, since a byte-order mark is valid UTF-8 and passes the one below.
    EXPECT_FALSE(text.starts_with("\xEF\xBB\xBF")) << "starts with a byte-order mark";
    const std::size_t bad = FirstInvalidUtf8(text);
    EXPECT_EQ(std::string::npos, bad) << "invalid UTF-8 at byte " << bad;
    // Carriage returns would end up in the texts, where the player sees them.
    EXPECT_EQ(std::string::npos, text.find('\r'));

    const std::vector<std::string> lines = Lines(text);
    // A text belongs to the key on the same line, so one line too many or too few shifts all that
    // follow. The assertion is fatal because the loop below uses the line number as an index into
    // keys.
    ASSERT_EQ(keys.size(), lines.size()) << "lines, against " << keys.size() << " keys";
    for (std::size_t i = 0; i < lines.size(); ++i) {
      // A text left empty in English may be empty elsewhere too, but one that English has must be
      // there in each language.
      if (!english[i].empty()) {
        EXPECT_FALSE(lines[i].empty()) << "no text for \"" << keys[i] << "\"";
      }
      // The only escape is backslash-n; any other backslash would show as it is.
      for (std::size_t at = lines[i].find('\\'); at != std::string::npos;
           at = lines[i].find('\\', at + 2)) {
        // The '\0' makes a backslash at the very end of a line fail as well. The search goes on
        // two characters later, past the whole escape.
        EXPECT_EQ('n', at + 1 < lines[i].size() ? lines[i][at + 1] : '\0')
            << "stray backslash in \"" << keys[i] << "\"";
      }
    }
  }
}

TEST(ShippedTranslations, EveryKeyTheCodeAsksForHasATextInEveryLanguage) {
  const std::filesystem::path previous = engine::Paths::AssetsPath();
  engine::Paths::SetAssetsPath(std::filesystem::path(BRACKENFOLD_SOURCE_DIR) / "assets");
  // Drops tables an earlier test may have loaded, so that Init reads from the path just set.
  Translations::Reset();
  Translations::Init();

  // The list is kept by hand: a key the code newly asks for is checked only once it is added here.
  const char* const keys[] = {"Continue",        "Select saveslot",
                              "Load game",       "Stars",
                              "Levels played",   "Time played",
                              "Empty",           "You completed 1",
                              "You completed 2", "You finished the game!",
                              "TimeoutLoad"};
  std::set<std::string> timeoutTexts;
  for (int language : {9, 10, 14, 15, 34}) {
    SCOPED_TRACE(language);
    Translations::SetLanguage(language);
    for (const char* key : keys) {
      EXPECT_NE(std::string(Translations::kNotFoundText), Translations::GetStringValue(key)) << key;
    }
    timeoutTexts.insert(Translations::GetStringValue("TimeoutLoad"));
  }
  // Catches what the placeholder check cannot: a language that fell back to English would still
  // find each key, but its text would equal the English one and the set would hold fewer than
  // five.
  EXPECT_EQ(5u, timeoutTexts.size()) << "each language has its own text";

  // The assets path and the tables are shared by the whole process, so both are put back for later
  // tests.
  Translations::Reset();
  engine::Paths::SetAssetsPath(previous);
}

}  // namespace
