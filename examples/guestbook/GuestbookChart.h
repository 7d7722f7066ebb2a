// GuestbookChart: the small chart of entries per day on the guestbook's page.
//
// The chart shows the last 14 days up to today (the server's local time), one bar per day
// with the number of entries above it and the day of the month below. It is drawn on a
// bitmap and written as a GIF file into the chart folder through WlWriteServerImage.
//
// Drawing and encoding a chart costs far more than the rest of a request (a CGI process
// would also set up its fonts first), so a chart is drawn again only when what it shows may
// have changed (another day, or a newer entry than the newest it counted) and then at most
// once every refresh interval. Which chart file is the current one is kept in a small state
// file beside the database, one for each chart folder, shared by every process: a request
// usually reads that file and draws nothing, and within the second a process last read or
// wrote it, a request that would show the same chart takes it from memory. A chart file that stops
// being the current one is touched first, and old files are removed with WlCleanupTempResources
// only after a new chart was written: a page that refers to a chart keeps its image for
// CleanupMinutes after the chart was replaced.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "webloom/vcl/graphics/Canvas.h"

namespace guestbook {

class GuestbookStore;

/// The entries signed on one day.
struct DayCount {
  int DayOfMonth = 1;
  int Count = 0;
};

class GuestbookChart {
 public:
  static constexpr int Days = 14;
  static constexpr int Width = 300, Height = 90;
  /// Seconds a chart is shown at least before newer entries draw it again.
  static constexpr int DefaultRefreshSeconds = 10;
  /// Minutes a replaced chart file is kept for pages that still refer to it.
  static constexpr int CleanupMinutes = 10;
  /// Old chart files removed at most after one new chart.
  static constexpr int CleanupCount = 100;

  /// stateFolder (ending in "/") keeps the files that name the current charts; empty to
  /// draw a chart for every request.
  GuestbookChart(std::string stateFolder, int refreshSeconds);

  /// The address of a chart of the store's entries as of now, whose newest entry has the id
  /// newestId (0 for none), written into folder (which a browser reaches as address, both
  /// ending in "/") when the current one is due for redrawing. Raises
  /// webloom::EServerImageError when the chart cannot be written and EStoreError when the
  /// entries cannot be read.
  std::string Address(GuestbookStore& store, std::int64_t newestId, const std::string& folder,
                      const std::string& address, std::int64_t now);

 private:
  /// What the state file holds: the chart's file, what it showed and when it was drawn.
  struct State {
    std::string Folder, Address, Key, File;
    std::int64_t Drawn = 0;
  };
  static bool ReadState(const std::string& path, State& state);
  static void WriteState(const std::string& path, const State& state);
  /// Whether the chart of state may be shown for key at now rather than a new one.
  bool Shows(const State& state, const std::string& key, std::int64_t now) const;
  /// The state file of the charts in folder addressed as address; empty when none is kept.
  std::string StatePath(const std::string& folder, const std::string& address) const;

  std::string FStateFolder;
  int FRefreshSeconds;
  // The state this process last read or wrote, and the second it did. A chart that another
  // process replaced since is still kept for CleanupMinutes, so within that second the
  // remembered one may be shown without reading the file again.
  State FRemembered;
  std::int64_t FRememberedAt = -1;
};

/// The entries of each of the Days days up to the one holding now, oldest first, from the
/// signing times of the newest entries (newest first, as SignedSince gives them).
std::vector<DayCount> CountDays(const std::vector<std::int64_t>& signedTimes, std::int64_t now);

/// The start (local midnight) of the oldest day CountDays counts.
std::int64_t FirstDayStart(std::int64_t now);

/// Draws the chart of days on canvas, GuestbookChart::Width by Height pixels: bars in
/// proportion to the largest count, each count above its bar, days of the month below.
void DrawEntriesChart(vcl::TCanvas& canvas, const std::vector<DayCount>& days);

}  // namespace guestbook
