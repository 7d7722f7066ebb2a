// The unique-ID counter is process-wide, so this check runs in a process of its own
// (a re-executed death test) to see the counter start at 0.
#include <gtest/gtest.h>

#include "webloom/text/WlMiscTools.h"

namespace webloom {
namespace {

TEST(WlUniqueIdDeathTest, SharedCounterStartsAtZeroInAFreshProcess) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        bool ok = WlGetUniqueID("MAP") == "MAP0" && WlGetUniqueID("X") == "X1" &&
                  WlGetUniqueID("") == "2";
        std::exit(ok ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace webloom
