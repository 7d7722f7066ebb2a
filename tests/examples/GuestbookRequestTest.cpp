// Drives the guestbook's request handling in one process, as a FastCGI process does: one
// loaded form and one database connection answer request after request.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>

#include "Guestbook.h"
#include "GuestbookPage.h"
#include "support/GifFile.h"
#include "support/TempDir.h"
#include "webloom/server/WlServerImages.h"

namespace webloom {
namespace {

using wltest::GuestbookEntries;
using wltest::GuestbookNoEntry;
using wltest::GuestbookPage;
using wltest::TempDir;

const std::string Header = "Content-Type: text/html; charset=UTF-8\r\n\r\n";

/// A guestbook on a database in a private folder, and the means to send it requests.
class GuestbookRequest : public ::testing::Test {
 protected:
  GuestbookRequest() { Open(5000); }
  ~GuestbookRequest() override {
    WlSetInternalImagePath(FInternalImages);
    WlSetExternalImagePath(FExternalImages);
  }

  /// A new guestbook on the database; adjust changes its settings first.
  void Open(int busyTimeoutMs,
            const std::function<void(guestbook::GuestbookSettings&)>& adjust = nullptr) {
    guestbook::GuestbookSettings settings;
    settings.FormPath = std::string(WL_EXAMPLES_DIR) + "/guestbook/guestbook.wlf";
    settings.DatabasePath = Database();
    settings.BusyTimeoutMs = busyTimeoutMs;
    if (adjust) adjust(settings);
    FBook = std::make_unique<guestbook::Guestbook>(std::move(settings));
  }

  /// A guestbook that draws its chart into Charts(), addressed as "/charts/", at the time
  /// FNow, drawing again at most every refreshSeconds.
  void OpenWithChart(int refreshSeconds) {
    Open(5000, [this, refreshSeconds](guestbook::GuestbookSettings& settings) {
      settings.ChartFolder = Charts();
      settings.ChartAddress = "/charts/";
      settings.ChartRefreshSeconds = refreshSeconds;
      settings.Clock = [this] { return FNow; };
    });
  }
  std::string Charts() const { return FData.Path().string() + "/charts/"; }

  /// The chart file a page shows; empty (after a failure) when it shows none.
  std::string ChartOf(const std::string& page) {
    std::smatch image;
    if (!std::regex_search(page, image,
                           std::regex("<IMG SRC=\"/charts/(AG[0-9]+_[0-9]+\\.gif)\""))) {
      ADD_FAILURE() << "no chart in " << page;
      return "";
    }
    return image[1];
  }

  /// The chart files in the chart folder.
  std::vector<std::string> ChartFiles() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(Charts()))
      names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

  std::string Database() const { return FData.Path().string() + "/guestbook.db"; }

  /// The whole response to a request; served tells whether Answer reported success.
  std::string Send(const std::string& method, const std::string& query, const std::string& body,
                   bool* served = nullptr) {
    std::map<std::string, std::string> environment{{"REQUEST_METHOD", method},
                                                   {"QUERY_STRING", query}};
    environment.insert(FEnvironment.begin(), FEnvironment.end());
    if (method == "POST") {
      environment["CONTENT_TYPE"] = "application/x-www-form-urlencoded";
      environment["CONTENT_LENGTH"] = std::to_string(body.size());
    }
    std::string input = body;
    std::FILE* in = fmemopen(input.data(), input.size() + 1, "r");
    std::FILE* out = std::tmpfile();
    bool answered = false;
    {
      TWlCGI cgi;
      cgi.SetEnvironment([&environment](const std::string& name) -> std::optional<std::string> {
        const auto it = environment.find(name);
        return it == environment.end() ? std::nullopt : std::optional(it->second);
      });
      cgi.SetInput(in);
      cgi.SetOutput(out);
      answered = FBook->Answer(cgi);
      FBook->Idle();
    }
    if (served) *served = answered;
    std::rewind(out);
    std::string response;
    char buffer[4096];
    while (std::size_t got = std::fread(buffer, 1, sizeof buffer, out))
      response.append(buffer, got);
    std::fclose(out);
    std::fclose(in);
    return response;
  }

  /// Signs the guestbook count times, as "n1" (no message), "n2" and so on.
  void SignMany(int count) {
    for (int i = 1; i <= count; ++i) {
      bool served = false;
      Send("POST", "", "name=n" + std::to_string(i), &served);
      ASSERT_TRUE(served) << i;
    }
  }

  TempDir FData;
  std::unique_ptr<guestbook::Guestbook> FBook;
  std::int64_t FNow = std::time(nullptr);
  std::map<std::string, std::string> FEnvironment;  // more variables for every request
  std::string FInternalImages = WlGetInternalImagePath();
  std::string FExternalImages = WlGetExternalImagePath();
};

TEST_F(GuestbookRequest, ShowsTwentyEntriesAPageWithLinksToOlderAndNewerPages) {
  SignMany(45);
  // The entries from "n<from>" down to "n<to>".
  const auto shown = [](int from, int to) {
    std::vector<std::string> entries;
    for (int i = to; i <= from; ++i)
      entries.push_back("<B>n" + std::to_string(i) + "</B> wrote:<br>");
    return GuestbookEntries(entries);
  };
  const std::string older = "<A HREF=\"guestbook?page=";
  struct Case {
    std::string query, entries;
  };
  for (const Case& c : std::vector<Case>{
           {"", shown(45, 26) + "<br>" + older + "2\">Older entries</A><br>"},
           {"page=1", shown(45, 26) + "<br>" + older + "2\">Older entries</A><br>"},
           {"page=2", shown(25, 6) + "<br>" + older + "1\">Newer entries</A> | " + older +
                          "3\">Older entries</A><br>"},
           {"page=3", shown(5, 1) + "<br>" + older + "2\">Newer entries</A><br>"},
       }) {
    EXPECT_EQ(Send("GET", c.query, ""), Header + GuestbookPage(c.entries, "")) << c.query;
  }
  EXPECT_EQ(Send("GET", "page=4", "").rfind("Status: 404 Not Found\r\n", 0), 0u);
}

TEST_F(GuestbookRequest, NothingOfOneRequestReachesTheNext) {
  const std::string zed = "<B>Zed</B> wrote:<br>hi<br>";
  EXPECT_EQ(Send("POST", "", "name=Zed&message=hi"), Header + GuestbookPage(zed, "Zed"));
  // The same form and connection: the name field is empty again, the status is 200 again.
  EXPECT_EQ(Send("GET", "", ""), Header + GuestbookPage(zed, ""));
  EXPECT_EQ(Send("GET", "page=9", "").rfind("Status: 404", 0), 0u);
  EXPECT_EQ(Send("GET", "", ""), Header + GuestbookPage(zed, ""));
  // A refused body leaves no variable behind for the next request.
  EXPECT_EQ(Send("POST", "", std::string(10, 'x')).rfind("Status: 400", 0), 0u);
  EXPECT_EQ(Send("POST", "", "message=two"),
            Header + GuestbookPage("<B>Anonymous</B> wrote:<br>two<br><br>" + zed, ""));
}

TEST_F(GuestbookRequest, ADatabaseLockedPastTheTimeoutGives503AndStoresNothing) {
  Open(50);
  SignMany(1);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(Database().c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  bool served = true;
  EXPECT_EQ(Send("POST", "", "name=late", &served),
            "Status: 503 Service Unavailable\r\n" + Header +
                "<HTML><BODY>The guestbook is busy; please try again in a moment. Your entry was "
                "not stored.</BODY></HTML>\r\n");
  EXPECT_FALSE(served);
  // Readers do not wait for a writer.
  EXPECT_EQ(Send("GET", "", ""), Header + GuestbookPage("<B>n1</B> wrote:<br>", ""));
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_EQ(Send("POST", "", "name=later"),
            Header + GuestbookPage("<B>later</B> wrote:<br><br><B>n1</B> wrote:<br>", "later"));
}

TEST_F(GuestbookRequest, ABrokenDatabaseGives500UntilItIsRepaired) {
  std::ofstream(Database(), std::ios::binary) << std::string(8192, 'x');
  const std::string unavailable = "Status: 500 Internal Server Error\r\n" + Header +
                                  "<HTML><BODY>The guestbook is not available.</BODY></HTML>\r\n";
  EXPECT_EQ(Send("GET", "", ""), unavailable);
  EXPECT_EQ(Send("POST", "", "name=x"),
            "Status: 500 Internal Server Error\r\n" + Header +
                "<HTML><BODY>The guestbook is not available. Your entry was not stored."
                "</BODY></HTML>\r\n");
  std::remove(Database().c_str());
  EXPECT_EQ(Send("POST", "", "name=x"), Header + GuestbookPage("<B>x</B> wrote:<br>", "x"));
}

TEST_F(GuestbookRequest, PagesShowTheChartOfEntriesPerDayAsAGifInTheChartFolder) {
  OpenWithChart(0);
  const std::string first = Send("GET", "", "");
  const std::string chart = ChartOf(first);
  EXPECT_EQ(first, Header + GuestbookPage(GuestbookNoEntry, "", "/charts/" + chart));
  const auto gif = wltest::DecodeGif(wltest::ReadBytes(Charts() + chart));
  ASSERT_TRUE(gif.Valid) << gif.Error;
  EXPECT_EQ(gif.Width, 300);
  EXPECT_EQ(gif.Height, 90);
  EXPECT_EQ(gif.ImageCount, 1);
  struct stat status {};
  ASSERT_EQ(::stat((Charts() + chart).c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0044, 0044u) << "the web server must be able to read it";

  // Nothing changed: the same chart, no new file.
  EXPECT_EQ(ChartOf(Send("GET", "page=1", "")), chart);
  EXPECT_EQ(ChartFiles(), std::vector<std::string>{chart});
  // A new entry draws a new chart; the old one stays for pages that still show it.
  const std::string signedPage = Send("POST", "", "name=Ann");
  const std::string second = ChartOf(signedPage);
  EXPECT_NE(second, chart);
  EXPECT_EQ(signedPage,
            Header + GuestbookPage("<B>Ann</B> wrote:<br>", "Ann", "/charts/" + second));
  EXPECT_EQ(ChartFiles().size(), 2u);
  EXPECT_TRUE(wltest::DecodeGif(wltest::ReadBytes(Charts() + second)).Valid);
  // A new day draws one too, with no new entry.
  FNow += 86400;
  const std::string third = ChartOf(Send("GET", "", ""));
  EXPECT_NE(third, second);
  EXPECT_EQ(ChartOf(Send("GET", "", "")), third);
}

TEST_F(GuestbookRequest, TheChartIsDrawnAgainAtMostOnceARefreshInterval) {
  OpenWithChart(60);
  const std::string chart = ChartOf(Send("GET", "", ""));
  // Signed within the interval: the chart shown is the one already drawn.
  EXPECT_EQ(ChartOf(Send("POST", "", "name=a")), chart);
  FNow += 30;
  EXPECT_EQ(ChartOf(Send("GET", "", "")), chart);
  // Once the interval has passed, the next page counts the new entry.
  FNow += 31;
  const std::string later = ChartOf(Send("GET", "", ""));
  EXPECT_NE(later, chart);
  // Time alone draws nothing new while the day and the entries stay the same.
  FNow += 120;
  EXPECT_EQ(ChartOf(Send("GET", "", "")), later);
  // Another process (a new guestbook on the same data folder) finds the same chart.
  OpenWithChart(60);
  EXPECT_EQ(ChartOf(Send("GET", "", "")), later);
}

TEST_F(GuestbookRequest, AProcessShowsTheChartAnotherDrewForANewEntryWithinTheSameSecond) {
  OpenWithChart(0);
  const std::string first = ChartOf(Send("GET", "", ""));
  auto firstProcess = std::move(FBook);
  OpenWithChart(0);  // a second process on the same data folder, at the same second
  EXPECT_EQ(ChartOf(Send("GET", "", "")), first);
  const std::string signedChart = ChartOf(Send("POST", "", "name=a"));
  EXPECT_NE(signedChart, first);
  // The first process remembers the chart it showed, but not for a newer entry.
  std::swap(FBook, firstProcess);
  EXPECT_EQ(ChartOf(Send("GET", "", "")), signedChart);
  EXPECT_EQ(ChartOf(Send("GET", "page=1", "")), signedChart);
  EXPECT_EQ(ChartFiles().size(), 2u) << "the new entry's chart is drawn once";
}

TEST_F(GuestbookRequest, AnOlderPageShowsTheChartOfTheFirst) {
  SignMany(21);
  OpenWithChart(0);
  const std::string chart = ChartOf(Send("GET", "", ""));
  EXPECT_EQ(ChartOf(Send("GET", "page=2", "")), chart);
  EXPECT_EQ(ChartFiles(), std::vector<std::string>{chart});
}

TEST_F(GuestbookRequest, NoChartWithoutAFolderAndOneFromTheDocumentRoot) {
  // Without a chart folder or a DOCUMENT_ROOT, the page is the one designed.
  EXPECT_EQ(Send("GET", "", ""), Header + GuestbookPage(GuestbookNoEntry, ""));
  // With one, the chart goes to its images/guestbook/ folder.
  FEnvironment["DOCUMENT_ROOT"] = FData.Path().string() + "/root";
  std::smatch image;
  const std::string page = Send("GET", "", "");
  ASSERT_TRUE(std::regex_search(
      page, image, std::regex("<IMG SRC=\"/images/guestbook/(AG[0-9]+_[0-9]+\\.gif)\"")))
      << page;
  EXPECT_TRUE(wltest::DecodeGif(wltest::ReadBytes(FData.Path().string() +
                                                  "/root/images/guestbook/" + image[1].str()))
                  .Valid);
  // The next request, without one, gets the designed page again: no chart is left behind.
  FEnvironment.clear();
  EXPECT_EQ(Send("GET", "", ""), Header + GuestbookPage(GuestbookNoEntry, ""));
  // A chart that cannot be written leaves the chart out and the page served.
  Open(5000, [this](guestbook::GuestbookSettings& settings) {
    settings.ChartFolder = Database() + "/charts/";  // below a file
    settings.ChartAddress = "/charts/";
  });
  SignMany(1);
  EXPECT_EQ(Send("GET", "", ""), Header + GuestbookPage("<B>n1</B> wrote:<br>", ""));
}

/// Sets the last change of the file at path to age seconds ago.
void Age(const std::string& path, int age) {
  const timespec then{std::time(nullptr) - age, 0};
  const timespec times[2] = {then, then};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

TEST_F(GuestbookRequest, OldChartFilesAreRemovedAndOnlyThose) {
  OpenWithChart(0);
  std::filesystem::create_directories(Charts());
  const std::string outside = FData.Path().string() + "/outside.gif";
  for (const std::string& name : {std::string("AG1_2.gif"), std::string("AG3_4.gif"),
                                  std::string("notes.gif"), std::string("AG5_6.txt"), outside}) {
    std::ofstream(name.find('/') == std::string::npos ? Charts() + name : name) << "x";
  }
  ASSERT_EQ(::symlink(outside.c_str(), (Charts() + "AG7_8.gif").c_str()), 0);
  for (const char* name : {"AG1_2.gif", "notes.gif", "AG5_6.txt", "AG7_8.gif"})
    Age(Charts() + name, 3600);
  Age(outside, 3600);
  Age(Charts() + "AG3_4.gif", 60);  // younger than the ten minutes a chart is kept

  const std::string chart = ChartOf(Send("GET", "", ""));
  std::vector<std::string> kept{"AG3_4.gif", "AG5_6.txt", "AG7_8.gif", chart, "notes.gif"};
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(ChartFiles(), kept);
  EXPECT_TRUE(std::filesystem::exists(outside));

  // A chart current for longer than the ten minutes is kept when it is replaced: a page
  // just sent may still show it.
  Age(Charts() + chart, 3600);
  const std::string next = ChartOf(Send("POST", "", "name=b"));
  EXPECT_NE(next, chart);
  EXPECT_TRUE(std::filesystem::exists(Charts() + chart));
  EXPECT_TRUE(std::filesystem::exists(Charts() + next));
}

}  // namespace
}  // namespace webloom
