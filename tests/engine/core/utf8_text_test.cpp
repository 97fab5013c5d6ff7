// Text from outside made safe to show: each ill-formed UTF-8 sequence becomes
// one U+FFFD, as far as it reaches.

#include "engine/core/utf8_text.h"

#include <string>

#include <gtest/gtest.h>

namespace {

TEST(Utf8TextTest, EachIllFormedSequenceBecomesOneReplacementCharacter) {
  // U+FFFD itself in UTF-8, three bytes long. A sequence cut short gets one mark for all its
  // bytes, while in an overlong form or a surrogate the second byte already cannot follow the
  // first, so each byte gets its own.
  const std::string r = "\xEF\xBF\xBD";
  const struct {
    std::string text;
    std::string shown;
  } cases[] = {
      {"plain \xC3\xA9 \xE2\x9C\x93 \xF0\x9F\x90\x91",
       "plain \xC3\xA9 \xE2\x9C\x93 \xF0\x9F\x90\x91"},
      {"\xC2\x85 a C1 control is well formed", "\xC2\x85 a C1 control is well formed"},
      {"\x93quoted\x94", r + "quoted" + r},
      {"cut short \xE2\x82", "cut short " + r},
      {"cut short \xE2\x82 inside", "cut short " + r + " inside"},
      {"\xF0\x9F\x90 three of four", r + " three of four"},
      {"overlong \xC0\xAF", "overlong " + r + r},
      {"overlong \xE0\x80\xAF", "overlong " + r + r + r},
      {"surrogate \xED\xA0\x80", "surrogate " + r + r + r},
      {"past U+10FFFF \xF4\x90\x80\x80", "past U+10FFFF " + r + r + r + r},
      {"\xFF\xFE", r + r},
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    EXPECT_EQ(engine::ReplaceInvalidUtf8(c.text), c.shown);
    // Text counts as valid exactly when replacing leaves it unchanged.
    EXPECT_EQ(engine::IsValidUtf8(c.text), c.text == c.shown);
    // The result must itself be well formed, whatever went in.
    EXPECT_TRUE(engine::IsValidUtf8(engine::ReplaceInvalidUtf8(c.text)));
  }
}

}  // namespace
