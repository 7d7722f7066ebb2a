#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "webloom/vcl/StrUtils.h"

namespace vcl {
namespace {

TEST(StrUtils, CaseIsAsciiOnly) {
  EXPECT_EQ(UpperCase("function Go_1(\xE9)"), "FUNCTION GO_1(\xE9)");
  EXPECT_TRUE(SameText("TWlPage", "twlPAGE"));
  EXPECT_FALSE(SameText("\xE9", "\xC9"));  // Latin-1 letters keep their case
  EXPECT_FALSE(SameText("abc", "abcd"));
}

TEST(StrUtils, AppendIntAppendsDecimal) {
  std::string s = "x";
  AppendInt(s, -42);
  AppendInt(s, 0);
  EXPECT_EQ(s, "x-420");
  // The extremes fit the buffer: no digit is lost at either end.
  s.clear();
  AppendInt(s, std::numeric_limits<long long>::min());
  EXPECT_EQ(s, "-9223372036854775808");
  s.clear();
  AppendInt(s, std::numeric_limits<long long>::max());
  EXPECT_EQ(s, "9223372036854775807");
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
