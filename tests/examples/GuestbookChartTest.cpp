// The guestbook's chart of entries per day: counting entries into days and drawing the bars.
#include <gtest/gtest.h>

#include <ctime>

#include "GuestbookChart.h"
#include "webloom/vcl/graphics/Bitmap.h"

namespace webloom {
namespace {

using guestbook::CountDays;
using guestbook::DayCount;
using guestbook::DrawEntriesChart;
using guestbook::GuestbookChart;

/// Noon of 15 July 2026, local time: the days before it have no clock change in any zone.
std::int64_t JulyNoon() {
  std::tm noon{};
  noon.tm_year = 126;
  noon.tm_mon = 6;
  noon.tm_mday = 15;
  noon.tm_hour = 12;
  noon.tm_isdst = -1;
  return static_cast<std::int64_t>(std::mktime(&noon));
}

TEST(GuestbookChart, CountsTheEntriesOfTheLastFourteenDaysIntoTheirDays) {
  const std::int64_t now = JulyNoon(), day = 86400, hour = 3600;
  // Newest first, as the store gives them; those outside the fortnight are not counted.
  const std::vector<std::int64_t> times = {
      now + day,                   // tomorrow (a clock set wrong)
      now + 11 * hour,             // 23:00 today
      now,                         // noon today
      now - 11 * hour,             // 01:00 today
      now - 13 * hour,             // 23:00 yesterday
      now - 5 * day,               // 10 July
      now - 13 * day - 11 * hour,  // 01:00 on 2 July, the first day shown
      now - 13 * day - 13 * hour,  // 23:00 on 1 July, the day before
  };
  const std::vector<DayCount> days = CountDays(times, now);
  ASSERT_EQ(days.size(), static_cast<std::size_t>(GuestbookChart::Days));
  std::vector<int> counts, dates;
  for (const DayCount& d : days) {
    counts.push_back(d.Count);
    dates.push_back(d.DayOfMonth);
  }
  EXPECT_EQ(counts, (std::vector<int>{1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 3}));
  EXPECT_EQ(dates, (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
  // A fortnight without entries: fourteen empty days.
  for (const DayCount& d : CountDays({}, now)) EXPECT_EQ(d.Count, 0);
}

/// The height of the bar whose left edge is at x: the coloured rows up from the axis.
int BarHeight(const vcl::TBitmap& chart, int x) {
  constexpr int kAxis = 72;
  int height = 0;
  while (kAxis - 1 - height >= 0 && chart.Pixel(x + 7, kAxis - 1 - height) != vcl::clWhite)
    ++height;
  return height;
}

TEST(GuestbookChart, ADayWithMoreEntriesHasATallerBar) {
  std::vector<DayCount> days;
  for (int i = 0; i < GuestbookChart::Days; ++i) days.push_back({i + 1, 0});
  days[1].Count = 4;
  days[2].Count = 1;
  days[13].Count = 2;
  vcl::TBitmap chart(GuestbookChart::Width, GuestbookChart::Height);
  DrawEntriesChart(chart.Canvas(), days);
  const auto bar = [&chart](int day) { return BarHeight(chart, 10 + day * 20 + 3); };
  EXPECT_EQ(bar(0), 0);
  EXPECT_EQ(bar(1), 42);  // the most entries fill the height
  EXPECT_EQ(bar(2), 10);
  EXPECT_EQ(bar(13), 21);
  EXPECT_EQ(bar(12), 0);
  EXPECT_EQ(chart.Pixel(10 + 20 + 3 + 7, 50), static_cast<vcl::TColor>(0x00CC6633));
  // One entry among many still shows: at least one row above the axis.
  days[2].Count = 1;
  days[1].Count = 1000;
  DrawEntriesChart(chart.Canvas(), days);
  EXPECT_EQ(bar(2), 1);
  EXPECT_EQ(bar(0), 0);
}

}  // namespace
}  // namespace webloom
