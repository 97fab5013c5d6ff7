// JSON text in and out, when the text comes from outside: neither way throws,
// and what the parser reports can be shown and written again.

#include "engine/assets/json_record.h"

#include <string>

#include <gtest/gtest.h>

namespace {

using engine::JsonRecord;

TEST(JsonRecordTest, TextThatIsNotUtf8IsWrittenWithReplacementCharacters) {
  JsonRecord record = JsonRecord::object();
  // A lone continuation byte and two bytes that cannot occur in UTF-8. Each is replaced by one
  // character of its own, so three replacements are expected, the last two side by side.
  record["message"] = "last read: '\x93' and \xFF\xFE";
  // Valid text beyond ASCII, which has to come through byte for byte.
  record["plain"] = "Gr\xC3\xBC\xC3\x9F";
  const std::string fffd = "\xEF\xBF\xBD";
  EXPECT_EQ(engine::WriteJson(record), "{\"message\":\"last read: '" + fffd + "' and " + fffd +
                                           fffd + "\",\"plain\":\"Gr\xC3\xBC\xC3\x9F\"}");
  const std::string indented = engine::WriteJson(record, 2);
  EXPECT_TRUE(indented.starts_with("{\n  \"message\": \"last read: '" + fffd)) << indented;
  EXPECT_TRUE(engine::ParseJson(indented).value) << "and it reads back";
}

TEST(JsonRecordTest, AParseErrorEchoesWhatItReadEscaped) {
  // A bad byte on its own, one inside a string, and a raw control character where a value should
  // be.
  for (const std::string text : {"\x93", "{\"a\":\"\x93\"}", "[\x01]"}) {
    SCOPED_TRACE(text);
    const engine::JsonParseResult parsed = engine::ParseJson(text);
    ASSERT_FALSE(parsed.value);
    EXPECT_NE(parsed.error.find("last read: '"), std::string::npos) << parsed.error;
    JsonRecord report = JsonRecord::object();
    report["error"] = parsed.error;
    // Dumped directly, without the replacing that WriteJson does, so the error text has to be
    // valid by itself.
    EXPECT_NO_THROW((void)report.dump()) << parsed.error;
  }
  // The doubled backslash means the message spells the byte out as four plain characters.
  EXPECT_NE(engine::ParseJson("\x93").error.find("last read: '\\x93'"), std::string::npos);
}

}  // namespace
