// Runs the guestbook CGI program as a web server would and checks every byte it sends.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <thread>

#include "GuestbookPage.h"
#include "RunProgram.h"
#include "support/GifFile.h"
#include "support/TempDir.h"

namespace webloom {
namespace {

using wltest::ExamplesDir;
using wltest::GuestbookCases;
using wltest::GuestbookEntries;
using wltest::GuestbookPage;
using wltest::RunProgram;
using wltest::TempDir;

// Every successful page begins with exactly this header block: the content type line and the blank
// line that ends the headers. Error responses put a Status line in front of it.
const std::string Header = "Content-Type: text/html; charset=UTF-8\r\n\r\n";

// The built CGI program, run directly by RunProgram; the copy in
// AnswersStatus500WithoutDetailsWhenItCannotRun is made from this path.
std::string Guestbook() { return ExamplesDir() + "/guestbook/guestbook"; }

/// The CGI environment of a request: method, query string and, for a POST, its form body;
/// the guestbook keeps its database in data.
std::vector<std::string> Environment(const std::string& data, const std::string& method,
                                     const std::string& query, const std::string& body) {
  // WL_GUESTBOOK_DATA points the program at the test's own temporary folder, so each test starts
  // on a database no other test has touched.
  std::vector<std::string> environment{"REQUEST_METHOD=" + method, "QUERY_STRING=" + query,
                                       "WL_GUESTBOOK_DATA=" + data};
  if (method == "POST") {
    // Only a POST announces a body. For example, body "name=Bo" gives CONTENT_LENGTH=7, and the
    // same bytes go to the program's standard input through RunProgram's body argument.
    environment.push_back("CONTENT_TYPE=application/x-www-form-urlencoded");
    environment.push_back("CONTENT_LENGTH=" + std::to_string(body.size()));
  }
  return environment;
}

// All cases share one data folder and run in order, so each response must show every entry stored
// by the cases before it plus its own.
TEST(Guestbook, KeepsEntriesAndShowsThemEscapedNewestFirst) {
  TempDir data;
  // Expected entry markup in the order the cases sign; GuestbookEntries turns this list into what
  // the page should show.
  std::vector<std::string> stored;
  for (const auto& c : GuestbookCases()) {
    // A case with an empty Entry stores nothing, so the expected list stays as it was.
    if (!c.Entry.empty()) stored.push_back(c.Entry);
    const auto result = RunProgram(
        Guestbook(), Environment(data.Path().string(), c.Method, c.Query, c.Body), c.Body);
    EXPECT_EQ(result.ExitCode, 0) << c.Name;
    // NameValue is what the form's name field should hold in this response.
    EXPECT_EQ(result.Output, Header + GuestbookPage(GuestbookEntries(stored), c.NameValue))
        << c.Name;
  }
  // A later visitor sees them all, and an empty name field.
  const auto later = RunProgram(Guestbook(), Environment(data.Path().string(), "GET", "", ""), "");
  EXPECT_EQ(later.Output, Header + GuestbookPage(GuestbookEntries(stored), ""));
}

// With DOCUMENT_ROOT set, the chart is written under its images/guestbook folder and the page
// links to it by a path from that root.
TEST(Guestbook, DrawsItsChartIntoTheDocumentRootsImageFolder) {
  // The program as built (linked statically where it can be) sets up its fonts and writes
  // the GIF file a web server then serves.
  TempDir data;
  std::vector<std::string> environment = Environment(data.Path().string(), "GET", "", "");
  environment.push_back("DOCUMENT_ROOT=" + data.Path().string() + "/root");
  const auto result = RunProgram(Guestbook(), environment, "");
  EXPECT_EQ(result.ExitCode, 0);
  std::smatch image;
  // The chart name is not known in advance, so it is taken from the page: group 1 is the site
  // path, and group 0 the whole IMG SRC prefix.
  ASSERT_TRUE(std::regex_search(
      result.Output, image, std::regex("<IMG SRC=\"(/images/guestbook/AG[0-9]+_[0-9]+\\.gif)\"")))
      << result.Output;
  // Apart from the chart path, the page is the designed one with no entries.
  EXPECT_EQ(result.Output, Header + GuestbookPage(GuestbookEntries({}), "", image[1]));
  // The site path is joined to the document root to find the file on disk.
  const auto gif =
      wltest::DecodeGif(wltest::ReadBytes(data.Path().string() + "/root" + image[1].str()));
  ASSERT_TRUE(gif.Valid) << gif.Error;
  EXPECT_EQ(gif.Width, 300);
  EXPECT_EQ(gif.Height, 90);
  // The title is drawn: some pixel of its row is not white.
  bool drawn = false;
  // Scans x from 0 to 119 and y from 2 to 13 and stops at the first pixel that is not white.
  for (int x = 0; x < 120 && !drawn; ++x)
    for (int y = 2; y < 14 && !drawn; ++y) drawn = gif.At(x, y) != vcl::clWhite;
  EXPECT_TRUE(drawn) << "no text in the chart";
  // The next visitor gets the same chart: nothing new is drawn.
  const auto again = RunProgram(Guestbook(), environment, "");
  // The second run's output must hold the same IMG SRC prefix, and with it the same chart name.
  EXPECT_NE(again.Output.find(image[0].str()), std::string::npos);
}

// Three rounds, each with a fresh data folder, so that every round starts on a database that does
// not exist yet.
TEST(Guestbook, ProcessesThatMeetANewDatabaseAtOnceAllStoreTheirEntries) {
  // Sixteen first visitors set the database up together; none may be turned away (a race,
  // so a fault shows in some rounds only).
  for (int round = 0; round < 3; ++round) {
    TempDir data;
    std::vector<std::thread> visitors;
    // Starts at -1 so that a visitor whose result never arrives fails the comparison below.
    std::vector<int> exitCodes(16, -1);
    for (int i = 0; i < 16; ++i)
      visitors.emplace_back([&, i] {
        const std::string body = "name=v" + std::to_string(i);
        // Each thread writes only its own element, chosen by its captured i, and the vector is
        // read only after every join.
        exitCodes[i] =
            RunProgram(Guestbook(), Environment(data.Path().string(), "POST", "", body), body)
                .ExitCode;
      });
    for (auto& visitor : visitors) visitor.join();
    // Every visitor must exit with 0; a visitor turned away during setup shows here with its
    // round.
    EXPECT_EQ(exitCodes, std::vector<int>(16, 0)) << "round " << round;
    const auto page = RunProgram(Guestbook(), Environment(data.Path().string(), "GET", "", ""), "");
    // The names are searched one by one, as the visitors finish in no fixed order.
    for (int i = 0; i < 16; ++i)
      EXPECT_NE(page.Output.find("<B>v" + std::to_string(i) + "</B>"), std::string::npos) << i;
  }
}

// Every case below is refused, so the GET at the end must still show the empty guestbook.
TEST(Guestbook, RefusesABadRequestWithA4xxAndStoresNothing) {
  TempDir data;
  struct Case {
    std::string name;
    std::vector<std::string> environment;
    std::string body;
    std::string status;
    std::string text;
  };
  const std::string form = "CONTENT_TYPE=application/x-www-form-urlencoded";
  // Each expected text is HTML-escaped, as in &quot;12a&quot;. In "cut short" the 7-byte body
  // "name=Bo" falls short of the 30 bytes announced. The quote in the NUL case holds no NUL and
  // only valid UTF-8.
  for (const Case& c : std::vector<Case>{
           {"cut short",
            {"REQUEST_METHOD=POST", form, "CONTENT_LENGTH=30"},
            "name=Bo",
            "400 Bad Request",
            "Request refused: Request body ended after 7 of the 30 bytes announced by "
            "CONTENT_LENGTH"},
           {"too long",
            {"REQUEST_METHOD=POST", form, "CONTENT_LENGTH=2000000"},
            "",
            "400 Bad Request",
            "Request refused: Request body of 2000000 bytes refused: at most 1048576 bytes are "
            "accepted"},
           {"not a number",
            {"REQUEST_METHOD=POST", form, "CONTENT_LENGTH=12a"},
            "",
            "400 Bad Request",
            "Request refused: Invalid CONTENT_LENGTH &quot;12a&quot;: expected the request "
            "body&#39;s size as a decimal number"},
           {"nothing to sign",
            {"REQUEST_METHOD=POST", form, "CONTENT_LENGTH=14"},
            "name=&message=",
            "400 Bad Request",
            "Nothing to sign: the name and the message are both empty."},
           {"only control characters",
            {"REQUEST_METHOD=POST", form, "CONTENT_LENGTH=8"},
            "name=%00",
            "400 Bad Request",
            "Nothing to sign: the name and the message are both empty."},
           {"only spaces and line breaks",
            {"REQUEST_METHOD=POST", form, "CONTENT_LENGTH=38"},
            "name=+%09+&message=%0D%0A+%0A%E3%80%80",
            "400 Bad Request",
            "Nothing to sign: the name and the message hold only spaces, line breaks or "
            "invisible characters."},
           {"only invisible characters",
            {"REQUEST_METHOD=POST", form, "CONTENT_LENGTH=59"},
            "name=%E2%80%8B%E2%80%AE&message=%C2%A0%EF%BB%BF%E2%81%A0%0A",
            "400 Bad Request",
            "Nothing to sign: the name and the message hold only spaces, line breaks or "
            "invisible characters."},
           {"not form data",
            {"REQUEST_METHOD=POST", "CONTENT_TYPE=text/plain", "CONTENT_LENGTH=8"},
            "name=Bob",
            "415 Unsupported Media Type",
            "Only form data (application/x-www-form-urlencoded) can be posted"},
           {"another method",
            {"REQUEST_METHOD=DELETE"},
            "",
            "405 Method Not Allowed",
            "Method DELETE is not allowed: use GET or POST"},
           {"a page that is no number",
            {"REQUEST_METHOD=GET", "QUERY_STRING=page=1%3Cb%3E"},
            "",
            "400 Bad Request",
            "Invalid page &quot;1&lt;b&gt;&quot;: expected a page number from 1 to 1000000000"},
           {"page 0",
            {"REQUEST_METHOD=GET", "QUERY_STRING=page=0"},
            "",
            "400 Bad Request",
            "Invalid page &quot;0&quot;: expected a page number from 1 to 1000000000"},
           {"a page with a NUL and invalid UTF-8, quoted clean",
            {"REQUEST_METHOD=GET", "QUERY_STRING=page=1%00\xF3%E2%82%AC"},
            "",
            "400 Bad Request",
            "Invalid page &quot;1\xC3\xB3\xE2\x82\xAC&quot;: expected a page number from 1 to "
            "1000000000"},
           {"a page past the last",
            {"REQUEST_METHOD=GET", "QUERY_STRING=page=2"},
            "",
            "404 Not Found",
            "There is no page 2 of entries: the guestbook has fewer."},
       }) {
    // The case's list is copied so the data folder can be added without changing the table.
    auto environment = c.environment;
    environment.push_back("WL_GUESTBOOK_DATA=" + data.Path().string());
    const auto result = RunProgram(Guestbook(), environment, c.body);
    // Every refusal ends the program with exit code 1, whatever its status.
    EXPECT_EQ(result.ExitCode, 1) << c.name;
    EXPECT_EQ(result.Output, "Status: " + c.status + "\r\n" + Header + "<HTML><BODY>" + c.text +
                                 "</BODY></HTML>\r\n")
        << c.name;
  }
  // No refused request may have created an entry.
  const auto after = RunProgram(Guestbook(), Environment(data.Path().string(), "GET", "", ""), "");
  EXPECT_EQ(after.Output, Header + GuestbookPage(GuestbookEntries({}), ""));
}

TEST(Guestbook, ADatabaseItCannotWriteIsStillShownAndOnlySigningFails) {
  TempDir data;
  for (const char* name : {"Ann", "Bo"}) {
    const std::string body = std::string("name=") + name;
    // Ann is stored before Bo; the pages below expect them in that order.
    RunProgram(Guestbook(), Environment(data.Path().string(), "POST", "", body), body);
  }
  const std::string shown =
      GuestbookPage(GuestbookEntries({"<B>Ann</B> wrote:<br>", "<B>Bo</B> wrote:<br>"}), "");
  // The folder and the file may be read but not written: root reads and writes anything, so
  // a test running as root runs the program as nobody on a folder root owns.
  const bool root = geteuid() == 0;
  // A user is passed to RunProgram only when the test runs as root; otherwise the program runs as
  // the test's own user.
  const std::optional<uid_t> user = root ? std::optional<uid_t>(65534) : std::nullopt;
  const std::string database = data / "guestbook.db";
  // As root, the folder stays root-owned with mode 0755, readable but not writable for the other
  // user. Otherwise 0555 takes write access from the owner.
  ASSERT_EQ(::chmod(data.Path().c_str(), root ? 0755 : 0555), 0);
  // The database file becomes read-only for everyone.
  ASSERT_EQ(::chmod(database.c_str(), 0444), 0);
  const auto page =
      RunProgram(Guestbook(), Environment(data.Path().string(), "GET", "", ""), "", user);
  // Reading still works: the page shows both entries and exits with 0.
  EXPECT_EQ(page.ExitCode, 0);
  EXPECT_EQ(page.Output, Header + shown);
  // Signing must fail with 503 and the read-only text, not with the generic 500.
  const auto refused = RunProgram(
      Guestbook(), Environment(data.Path().string(), "POST", "", "name=Cy"), "name=Cy", user);
  EXPECT_EQ(refused.ExitCode, 1);
  EXPECT_EQ(refused.Output, "Status: 503 Service Unavailable\r\n" + Header +
                                "<HTML><BODY>The guestbook can be read but not signed at the "
                                "moment. Your entry was not stored.</BODY></HTML>\r\n");
  // Writable again, it is signed again.
  ASSERT_EQ(::chmod(data.Path().c_str(), 0700), 0);
  // With owner write access back, the same program and user can sign again.
  ASSERT_EQ(::chmod(database.c_str(), 0600), 0);
  const auto signedAgain =
      RunProgram(Guestbook(), Environment(data.Path().string(), "POST", "", "name=Cy"), "name=Cy");
  EXPECT_EQ(signedAgain.Output, Header + GuestbookPage(GuestbookEntries({"<B>Ann</B> wrote:<br>",
                                                                         "<B>Bo</B> wrote:<br>",
                                                                         "<B>Cy</B> wrote:<br>"}),
                                                       "Cy"));
}

// Any failure to start up gives the same body with no details.
TEST(Guestbook, AnswersStatus500WithoutDetailsWhenItCannotRun) {
  // A copy of the program in a private folder of its own (so nobody else can plant or swap
  // the program), beside a missing or broken form.
  TempDir folder;
  // The copy sits beside the form it loads, so each case changes only that form.
  const std::filesystem::path program = folder.Path().string() + "/guestbook";
  std::filesystem::copy_file(Guestbook(), program);
  const std::string unavailable = "Status: 500 Internal Server Error\r\n" + Header +
                                  "<HTML><BODY>The guestbook is not available.</BODY></HTML>\r\n";
  // Three forms: none at all (the empty string), one naming an unknown class, and one with no
  // fields.
  for (const std::string& form :
       {std::string(), std::string("object F: TForm\n  object P: TWlNoSuchClass\n  end\nend\n"),
        std::string("object F: TForm\nend\n")}) {
    // Removing the form first keeps one case's form from reaching the next; for the empty case
    // nothing is written back.
    std::filesystem::remove(folder.Path().string() + "/guestbook.wlf");
    if (!form.empty())
      std::ofstream(folder.Path().string() + "/guestbook.wlf", std::ios::binary) << form;
    const auto result =
        RunProgram(program, Environment(folder.Path().string(), "GET", "name=x", ""), "");
    EXPECT_EQ(result.ExitCode, 1) << form;
    EXPECT_EQ(result.Output, unavailable) << form;
  }
  // The designed form, but no data folder, or one that cannot hold a database.
  std::filesystem::copy_file(std::filesystem::path(Guestbook()).parent_path() / "guestbook.wlf",
                             folder.Path().string() + "/guestbook.wlf",
                             std::filesystem::copy_options::overwrite_existing);
  // With an empty value, the environment holds only REQUEST_METHOD and X=1, so WL_GUESTBOOK_DATA
  // is unset. The second value names a folder that does not exist.
  for (const std::string& data : {std::string(), folder.Path().string() + "/missing/folder"}) {
    const auto result = RunProgram(
        program, {"REQUEST_METHOD=GET", data.empty() ? "X=1" : "WL_GUESTBOOK_DATA=" + data}, "");
    // Both cases must also exit with 1 and send the same unavailable page.
    EXPECT_EQ(result.ExitCode, 1) << data;
    EXPECT_EQ(result.Output, unavailable) << data;
  }
}

}  // namespace
}  // namespace webloom
