/*
 * Checks how --dev-fail-save is parsed: read and write each select their fault, leaving the option
 * out selects none, and a wrong or missing value gives an error that names the option.
 */
#include <gtest/gtest.h>

#include "app/app_options.h"

namespace {

TEST(SaveFaultOptionTest, TheSaveSeamFailsReadsOrWritesAndNothingElse) {
  EXPECT_EQ(app::ParseOptions({}).options.saveFault, std::nullopt);
  EXPECT_EQ(app::ParseOptions({"--dev-fail-save", "read"}).options.saveFault, app::SaveFault::Read);
  EXPECT_EQ(app::ParseOptions({"--dev-fail-save", "write"}).options.saveFault,
            app::SaveFault::Write);
  EXPECT_EQ(app::ParseOptions({"--dev-fail-save", "both"}).error,
            "--dev-fail-save needs read or write, not \"both\"");
  EXPECT_EQ(app::ParseOptions({"--dev-fail-save"}).error, "--dev-fail-save needs a value");
}

}  // namespace
