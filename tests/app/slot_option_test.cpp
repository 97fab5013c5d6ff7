/*
 * Checks, by calling the command-line parser directly, that a valid save slot is kept and that a
 * bad one is answered with its exact message.
 */
#include <gtest/gtest.h>

#include "app/app_options.h"

namespace {

TEST(SlotOptionTest, ASlotFromZeroToTwoGoesWithALevelRun) {
  const app::ParseResult taken = app::ParseOptions({"--level", "4", "--slot", "2"});
  ASSERT_TRUE(taken.error.empty()) << taken.error;
  EXPECT_EQ(taken.options.slot, 2);

  // 3 and -1 lie just outside the range; the last row has a valid slot but no level.
  const std::pair<std::vector<std::string>, const char*> refused[] = {
      {{"--level", "4", "--slot", "3"}, "--slot needs a save slot from 0 to 2, not \"3\""},
      {{"--level", "4", "--slot", "-1"}, "--slot needs a save slot from 0 to 2, not \"-1\""},
      {{"--level", "4", "--slot", "one"}, "--slot needs a save slot from 0 to 2, not \"one\""},
      {{"--slot", "1"}, "--slot names where a --level run records its wins; add --level"},
  };
  for (const auto& [args, error] : refused) EXPECT_EQ(app::ParseOptions(args).error, error);
}

}  // namespace
