// Outside text shown in a message: quoted, escaped, and cut when long.

#include "engine/core/quoted_text.h"

#include <string>

#include <gtest/gtest.h>

namespace {

using engine::QuoteForMessage;

TEST(QuotedTextTest, ControlBytesQuotesAndBrokenUtf8AreEscaped) {
  const struct {
    // A std::string rather than a C string, because one case holds a zero byte in the middle and
    // needs its explicit length of 3.
    std::string text;
    const char* shown;
  } cases[] = {
      {"plain.png", R"("plain.png")"},
      {"", R"("")"},
      {std::string("a\0b", 3), R"("a\x00b")"},
      {"tab\there\nnext\r", R"("tab\there\nnext\r")"},
      {"say \"hi\" \\ bye", R"("say \"hi\" \\ bye")"},
      {"\x1b[31mred\x7f", R"("\x1b[31mred\x7f")"},
      {"Gr\xc3\xbc\xc3\x9f"
       "e \xe2\x9c\x93",
       "\"Gr\xc3\xbc\xc3\x9f"
       "e \xe2\x9c\x93\""},
      {"\xff\xfe junk \xc3", R"("\xff\xfe junk \xc3")"},
      {"\xc0\xaf overlong, \xed\xa0\x80 surrogate",
       R"("\xc0\xaf overlong, \xed\xa0\x80 surrogate")"},
      {"\xc2\x85 C1 control", R"("\xc2\x85 C1 control")"},
  };
  // Valid UTF-8 passes through unchanged, while malformed, overlong and surrogate sequences are
  // escaped byte by byte. The C1 control is well-formed UTF-8 but is escaped as a control
  // character.
  for (const auto& c : cases) EXPECT_EQ(QuoteForMessage(c.text), c.shown) << c.shown;
}

TEST(QuotedTextTest, LongTextIsCutWithItsLengthInBytes) {
  // Three letters and 4093 more make the 4096 bytes reported after the cut text. The count is of
  // the whole input, not of what is shown.
  const std::string token = "abc" + std::string(4093, 'x');
  const std::string shown = QuoteForMessage(token);
  EXPECT_EQ(shown, "\"abc" + std::string(engine::kMostQuotedBytes - 3, 'x') + "…\" (4096 bytes)");
  // Exactly at the limit nothing is cut; a character is never split.
  EXPECT_EQ(QuoteForMessage(std::string(engine::kMostQuotedBytes, 'y')),
            "\"" + std::string(engine::kMostQuotedBytes, 'y') + "\"");
  // The two-byte character starts on the last byte within the limit. It is kept whole, so the
  // shown text runs one byte over rather than ending in half a character.
  const std::string wide = std::string(engine::kMostQuotedBytes - 1, 'z') + "\xc3\xbc" + "tail";
  EXPECT_EQ(QuoteForMessage(wide), "\"" + std::string(engine::kMostQuotedBytes - 1, 'z') +
                                       "\xc3\xbc…\" (" + std::to_string(wide.size()) + " bytes)");
}

}  // namespace
