// GuestbookChart: the small chart of entries per day on the guestbook's page.
#include "GuestbookChart.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string_view>

#include "GuestbookStore.h"
#include "webloom/server/WlServerImages.h"
#include "webloom/vcl/graphics/Bitmap.h"

namespace guestbook {

namespace {

constexpr const char* kStateTitle = "webloom guestbook chart";

/// Local midnight of the day daysBack days before the one holding now.
std::int64_t DayStart(std::int64_t now, int daysBack) {
  const std::time_t time = static_cast<std::time_t>(now);
  std::tm day{};
  localtime_r(&time, &day);
  day.tm_hour = day.tm_min = day.tm_sec = 0;
  day.tm_mday -= daysBack;
  day.tm_isdst = -1;  // midnight may lie on the other side of a clock change
  return static_cast<std::int64_t>(std::mktime(&day));
}

int DayOfMonth(std::int64_t time) {
  const std::time_t t = static_cast<std::time_t>(time);
  std::tm day{};
  localtime_r(&t, &day);
  return day.tm_mday;
}

/// Today's date, local time: "YYYY-MM-DD".
std::string DateKey(std::int64_t now) {
  const std::time_t t = static_cast<std::time_t>(now);
  std::tm day{};
  localtime_r(&t, &day);
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", day.tm_year + 1900, day.tm_mon + 1,
                day.tm_mday);
  return text;
}

/// A name WlWriteServerImage gives: "AG", digits, "_", digits, ".gif"; nothing else is
/// taken from the state file as a file name.
bool IsChartName(const std::string& name) {
  if (name.size() < 9 || name.size() > 40 || name.rfind("AG", 0) != 0 ||
      name.compare(name.size() - 4, 4, ".gif") != 0)
    return false;
  const std::string middle = name.substr(2, name.size() - 6);
  const auto underscore = middle.find('_');
  if (underscore == std::string::npos || underscore == 0 || underscore + 1 == middle.size())
    return false;
  for (std::size_t i = 0; i < middle.size(); ++i)
    if (i != underscore && (middle[i] < '0' || middle[i] > '9')) return false;
  return true;
}

bool IsRegularFile(const std::string& path) {
  struct stat status {};
  return ::lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

void Log(const std::string& message) { std::fprintf(stderr, "guestbook: %s\n", message.c_str()); }

}  // namespace

GuestbookChart::GuestbookChart(std::string stateFolder, int refreshSeconds)
    : FStateFolder(std::move(stateFolder)), FRefreshSeconds(refreshSeconds) {}

std::string GuestbookChart::StatePath(const std::string& folder, const std::string& address) const {
  if (FStateFolder.empty()) return "";
  // Named after a hash of the folder and address (64-bit FNV-1a); the file repeats both, so a
  // collision only costs a drawing.
  std::uint64_t hash = 14695981039346656037ull;
  for (const char c : folder + '\n' + address) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  char name[40];
  std::snprintf(name, sizeof name, "guestbook-chart-%016llx",
                static_cast<unsigned long long>(hash));
  return FStateFolder + name;
}

bool GuestbookChart::Shows(const State& state, const std::string& key, std::int64_t now) const {
  const bool fresh = now >= state.Drawn && now - state.Drawn < FRefreshSeconds;
  return state.Key == key || fresh;
}

std::string GuestbookChart::Address(GuestbookStore& store, std::int64_t newestId,
                                    const std::string& folder, const std::string& address,
                                    std::int64_t now) {
  std::string key = DateKey(now);
  key += ' ';
  key += std::to_string(newestId);
  if (now == FRememberedAt && FRemembered.Folder == folder && FRemembered.Address == address &&
      Shows(FRemembered, key, now))
    return address + FRemembered.File;

  const std::string statePath = StatePath(folder, address);
  State current;
  const bool known = ReadState(statePath, current) && current.Folder == folder &&
                     current.Address == address && IsRegularFile(folder + current.File);
  if (known && Shows(current, key, now)) {
    FRemembered = std::move(current);
    FRememberedAt = now;
    return address + FRemembered.File;
  }

  vcl::TBitmap bitmap(Width, Height);
  DrawEntriesChart(bitmap.Canvas(), CountDays(store.SignedSince(FirstDayStart(now)), now));
  webloom::WlSetInternalImagePath(folder);
  webloom::WlSetExternalImagePath(address);
  const std::string written = webloom::WlWriteServerImage(bitmap, 0, 0, false);
  // The chart being replaced may be on a page just sent: it is kept for CleanupMinutes from
  // now, which the clean-up below (here or in another process) reads from its change time.
  if (known) ::utimensat(AT_FDCWD, (folder + current.File).c_str(), nullptr, AT_SYMLINK_NOFOLLOW);
  if (!statePath.empty()) {
    State drawn{folder, address, key, written.substr(address.size()), now};
    WriteState(statePath, drawn);
    FRemembered = std::move(drawn);
    FRememberedAt = now;
  }
  webloom::WlCleanupTempResources(CleanupMinutes, CleanupCount);
  return written;
}

bool GuestbookChart::ReadState(const std::string& path, State& state) {
  if (path.empty()) return false;
  // Read with one system call: the file is a few lines, and a request may read it.
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return false;
  char buffer[3 * 4096];
  const ssize_t got = ::read(descriptor, buffer, sizeof buffer);
  ::close(descriptor);
  if (got <= 0 || static_cast<std::size_t>(got) == sizeof buffer) return false;
  std::string_view text(buffer, static_cast<std::size_t>(got));
  const auto line = [&text](std::string& into) {
    const auto end = text.find('\n');
    if (end == std::string_view::npos) return false;
    into.assign(text.substr(0, end));
    text.remove_prefix(end + 1);
    return true;
  };
  std::string title, drawn;
  if (!line(title) || title != kStateTitle || !line(state.Folder) || !line(state.Address) ||
      !line(state.Key) || !line(state.File) || !line(drawn) || !IsChartName(state.File))
    return false;
  char* end = nullptr;
  state.Drawn = std::strtoll(drawn.c_str(), &end, 10);
  return !drawn.empty() && *end == '\0';
}

void GuestbookChart::WriteState(const std::string& path, const State& state) {
  // Written beside the state file and renamed over it: a reader sees the old state or the
  // new one, never a part.
  std::string temporary = path + ".XXXXXX";
  const int descriptor = ::mkstemp(temporary.data());
  if (descriptor < 0) {
    Log("cannot write the chart state " + path + ": " + std::strerror(errno));
    return;
  }
  std::string text = std::string(kStateTitle) + "\n" + state.Folder + "\n" + state.Address + "\n" +
                     state.Key + "\n" + state.File + "\n" + std::to_string(state.Drawn) + "\n";
  const bool written =
      ::write(descriptor, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  const int error = errno;
  if (::close(descriptor) != 0 || !written || ::rename(temporary.c_str(), path.c_str()) != 0) {
    Log("cannot write the chart state " + path + ": " + std::strerror(written ? errno : error));
    ::unlink(temporary.c_str());
  }
}

std::int64_t FirstDayStart(std::int64_t now) { return DayStart(now, GuestbookChart::Days - 1); }

std::vector<DayCount> CountDays(const std::vector<std::int64_t>& signedTimes, std::int64_t now) {
  // The starts of the days, oldest first, and the start of tomorrow.
  std::vector<std::int64_t> starts;
  std::vector<DayCount> days;
  for (int back = GuestbookChart::Days - 1; back >= -1; --back) {
    starts.push_back(DayStart(now, back));
    if (back >= 0) days.push_back({DayOfMonth(starts.back()), 0});
  }
  for (const std::int64_t time : signedTimes) {
    if (time < starts.front() || time >= starts.back()) continue;
    const auto next = std::upper_bound(starts.begin(), starts.end(), time);
    ++days[static_cast<std::size_t>(next - starts.begin() - 1)].Count;
  }
  return days;
}

void DrawEntriesChart(vcl::TCanvas& canvas, const std::vector<DayCount>& days) {
  constexpr int kLeft = 10, kSlot = 20, kBar = 14, kTop = 30, kBaseline = 72;
  constexpr vcl::TColor kBarColour = 0x00CC6633;
  canvas.Brush().Color = vcl::clWhite;
  canvas.Brush().Style = vcl::bsSolid;
  canvas.FillRect({0, 0, GuestbookChart::Width, GuestbookChart::Height});
  canvas.Font().Name = "ARIAL";
  canvas.Font().Height = 12;
  canvas.Font().Color = vcl::clBlack;
  canvas.Brush().Style = vcl::bsClear;
  canvas.TextOut(kLeft - 2, 2, "Entries per day");
  int most = 1;
  for (const DayCount& day : days) most = std::max(most, day.Count);
  const auto centred = [&canvas](int x, int y, const std::string& text) {
    canvas.TextOut(x + (kBar - canvas.TextWidth(text)) / 2, y, text);
  };
  for (std::size_t i = 0; i < days.size(); ++i) {
    const int x = kLeft + static_cast<int>(i) * kSlot + 3;
    const int count = days[i].Count;
    centred(x, kBaseline + 3, std::to_string(days[i].DayOfMonth));
    if (count == 0) continue;
    // At least one pixel, so that a day with an entry never looks like a day without.
    const int height =
        std::max(1, static_cast<int>(static_cast<std::int64_t>(count) * (kBaseline - kTop) / most));
    canvas.Brush().Style = vcl::bsSolid;
    canvas.Brush().Color = kBarColour;
    canvas.Rectangle(x, kBaseline - height, x + kBar, kBaseline + 1);
    canvas.Brush().Style = vcl::bsClear;
    centred(x, kBaseline - height - 13, std::to_string(count));
  }
  canvas.MoveTo(kLeft - 2, kBaseline);
  canvas.LineTo(GuestbookChart::Width - 8, kBaseline);
}

}  // namespace guestbook
