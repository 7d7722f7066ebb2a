#include <gtest/gtest.h>

#include "webloom/vcl/StrUtils.h"

namespace vcl {
namespace {

TEST(StrUtils, CaseIsAsciiOnly) {
  EXPECT_EQ(UpperCase("function Go_1(\xE9)"), "FUNCTION GO_1(\xE9)");
  EXPECT_TRUE(SameText("TWlPage", "twlPAGE"));
  EXPECT_FALSE(SameText("\xE9", "\xC9"));  // Latin-1 letters keep their case
  EXPECT_FALSE(SameText("abc", "abcd"));
}

TEST(StrUtils, HexDigitValues) {
  struct Case {
    char digit;
    int value;
  };
  for (const Case& c :
       std::vector<Case>{{'0', 0}, {'9', 9}, {'a', 10}, {'F', 15}, {'g', -1}, {'%', -1}})
    EXPECT_EQ(HexDigitValue(c.digit), c.value) << c.digit;
}

}  // namespace
}  // namespace vcl
