// Reading decimal numbers the same way on every toolchain (the WebAssembly build
// has no std::from_chars for floats).

#include "app/decimal_text.h"

#include <gtest/gtest.h>

namespace {

// Compared exactly, so the parser must give the same float as the compiler does for the literal.
// No case expects -1, the starting value, so an output left unwritten would show.
TEST(DecimalTextTest, ReadsTheShapesFromCharsReads) {
  const struct {
    const char* text;
    float value;
  } cases[] = {
      {"200.5", 200.5f}, {"-3", -3.0f},       {".5", 0.5f},  {"5.", 5.0f},  {"1e3", 1000.0f},
      {"1E-2", 0.01f},   {"-0.25e+1", -2.5f}, {"0.1", 0.1f}, {"007", 7.0f}, {"3.4e38", 3.4e38f},
  };
  for (const auto& c : cases) {
    float value = -1.0f;
    EXPECT_TRUE(app::ParseDecimalFloat(c.text, value)) << c.text;
    EXPECT_EQ(value, c.value) << c.text;
  }
}

// Some texts begin with a good number ("1 ", "1.2.3"), so the whole text has to be used up; "1e40"
// is well formed but beyond a float's range.
TEST(DecimalTextTest, RefusesWhatIsNotOneFiniteNumberAndLeavesTheOutputAlone) {
  for (const char* text : {"", "-", ".", "-.", "e5", "1e", "1e+", "+1", " 1", "1 ", "1,5", "0x10",
                           "1.2.3", "inf", "nan", "1e40", "two"}) {
    float value = 42.0f;
    EXPECT_FALSE(app::ParseDecimalFloat(text, value)) << text;
    EXPECT_EQ(value, 42.0f) << text;
  }
}

}  // namespace
