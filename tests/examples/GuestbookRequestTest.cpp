// Drives the guestbook's request handling in one process, as a FastCGI process does: one
// loaded form and one database connection answer request after request.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <fstream>
#include <map>

#include "Guestbook.h"
#include "GuestbookPage.h"
#include "TempDir.h"

namespace webloom {
namespace {

using testing::GuestbookEntries;
using testing::GuestbookPage;
using wltest::TempDir;

const std::string Header = "Content-Type: text/html; charset=UTF-8\r\n\r\n";

/// A guestbook on a database in a private folder, and the means to send it requests.
class GuestbookRequest : public ::testing::Test {
 protected:
  GuestbookRequest() { Open(5000); }

  void Open(int busyTimeoutMs) {
    guestbook::GuestbookSettings settings;
    settings.FormPath = std::string(WL_EXAMPLES_DIR) + "/guestbook/guestbook.wlf";
    settings.DatabasePath = Database();
    settings.BusyTimeoutMs = busyTimeoutMs;
    FBook = std::make_unique<guestbook::Guestbook>(std::move(settings));
  }

  std::string Database() const { return FData.Path().string() + "/guestbook.db"; }

  /// The whole response to a request; served tells whether Answer reported success.
  std::string Send(const std::string& method, const std::string& query, const std::string& body,
                   bool* served = nullptr) {
    std::map<std::string, std::string> environment{{"REQUEST_METHOD", method},
                                                   {"QUERY_STRING", query}};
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

}  // namespace
}  // namespace webloom
