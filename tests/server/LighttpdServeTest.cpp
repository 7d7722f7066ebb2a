// Serves the home page and the guestbook with bin/serve and checks real HTTP answers.
//
// The test starts bin/serve (lighttpd in the foreground) on a free loopback port, as CGI
// and as FastCGI, sends raw HTTP/1.1 requests over a socket and compares status line,
// content type and body byte for byte. It stops the server with SIGINT, as Ctrl-C does,
// and checks that lighttpd is gone. Sanitizer reports of the programs reach the server's
// standard error, which the test reads. Skipped when lighttpd is not installed.
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "ServeProcess.h"
#include "examples/GuestbookPage.h"
#include "support/GifFile.h"
#include "support/Utf8.h"

namespace webloom {
namespace {

using namespace wltest;

const std::string Html = "text/html";
const std::string Utf8Html = "text/html; charset=UTF-8";

/// The serve arguments of a way of running the guestbook.
class LighttpdServe : public ::testing::TestWithParam<std::vector<std::string>> {
 protected:
  LighttpdServe() : FServer(GetParam()) {}

  void SetUp() override {
    if (!LighttpdInstalled())
      GTEST_SKIP()
          << "lighttpd is not installed (bin/setup installs it); the server test is skipped";
    std::string error;
    ASSERT_TRUE(FServer.Start(error)) << error;
  }

  /// Checks one exchange; the label names it in failures.
  void Expect(const std::string& label, const std::string& request, const std::string& statusLine,
              const std::string& contentType, const std::string& body) {
    std::string error;
    const auto response = Exchange(FServer.Port(), request, error);
    ASSERT_TRUE(response) << label << ": " << error;
    EXPECT_EQ(error, "") << label;
    EXPECT_EQ(response->StatusLine, statusLine) << label;
    EXPECT_EQ(response->ContentType, contentType) << label;
    EXPECT_EQ(response->Body, body) << label;
  }

  /// Checks a guestbook page: status, content type and every byte, with the chart of
  /// entries per day it shows; the chart's address goes to FCharts.
  void ExpectPage(const std::string& label, const std::string& request, const std::string& entries,
                  const std::string& name) {
    std::string error;
    const auto response = Exchange(FServer.Port(), request, error);
    ASSERT_TRUE(response) << label << ": " << error;
    EXPECT_EQ(error, "") << label;
    EXPECT_EQ(response->StatusLine, "HTTP/1.1 200 OK") << label;
    EXPECT_EQ(response->ContentType, Utf8Html) << label;
    std::smatch chart;
    ASSERT_TRUE(
        std::regex_search(response->Body, chart,
                          std::regex("<IMG SRC=\"(/images/guestbook/AG[0-9]+_[0-9]+\\.gif)\"")))
        << label << ": no chart in " << response->Body << FServer.Log();
    EXPECT_EQ(response->Body, GuestbookPage(entries, name, chart[1])) << label;
    FCharts.insert(chart[1]);
  }

  ServeProcess FServer;
  std::set<std::string> FCharts;
};

TEST_P(LighttpdServe, AnswersGuestbookRequestsAndTheHomePage) {
  std::vector<std::string> stored;
  for (const auto& c : GuestbookCases()) {
    if (!c.Entry.empty()) stored.push_back(c.Entry);
    const std::string target = "/cgi-bin/guestbook" + (c.Query.empty() ? "" : "?" + c.Query);
    ExpectPage(c.Name, Request(c.Method, target, c.Body), GuestbookEntries(stored), c.NameValue);
  }
  // A body one byte over the gateway's limit: the program's status line reaches the visitor.
  Expect("oversized POST",
         Request("POST", "/cgi-bin/guestbook", "name=" + std::string(1024 * 1024 - 4, 'x')),
         "HTTP/1.1 400 Bad Request", Utf8Html,
         "<HTML><BODY>Request refused: Request body of 1048577 bytes refused: at most 1048576 "
         "bytes are accepted</BODY></HTML>\r\n");
  // The program answers its own path only.
  for (const char* path :
       {"/cgi-bin/guestbook.wlf", "/cgi-bin/guestbookx", "/cgi-bin/guestbook/more", "/cgi-bin/"}) {
    std::string error;
    const auto response = Exchange(FServer.Port(), Request("GET", path, ""), error);
    ASSERT_TRUE(response) << path << ": " << error;
    EXPECT_EQ(response->StatusLine, "HTTP/1.1 404 Not Found") << path;
  }
  // Nothing of the requests above reached the next one: a GET shows every entry once.
  ExpectPage("later visitor", Request("GET", "/cgi-bin/guestbook", ""), GuestbookEntries(stored),
             "");
  // Every chart a page showed is there for the browser: a GIF of the chart's size.
  for (const std::string& chart : FCharts) {
    std::string error;
    const auto image = Exchange(FServer.Port(), Request("GET", chart, ""), error);
    ASSERT_TRUE(image) << chart << ": " << error;
    EXPECT_EQ(image->StatusLine, "HTTP/1.1 200 OK") << chart;
    EXPECT_EQ(image->ContentType, "image/gif") << chart;
    const auto gif = DecodeGif(image->Body);
    EXPECT_TRUE(gif.Valid) << chart << ": " << gif.Error;
    EXPECT_EQ(gif.Width, 300) << chart;
    EXPECT_EQ(gif.Height, 90) << chart;
  }

  // The home page: the file serve wrote into the document root (examples/home.wlf as
  // webloom renders it, or a plain index when the command is not built), byte for byte.
  const std::string home =
      ReadFile(BuildDir() + "/serve-" + std::to_string(FServer.Port()) + "/htdocs/index.html");
  EXPECT_EQ(home.rfind("<", 0), 0u) << "no page in the document root";
  Expect("home page", Request("GET", "/", ""), "HTTP/1.1 200 OK", Html, home);
  // The guide it links to is examples/guide.wlf, rendered beside it.
  const std::string guide =
      ReadFile(BuildDir() + "/serve-" + std::to_string(FServer.Port()) + "/htdocs/guide.html");
  EXPECT_NE(guide.find("What WebLoom does"), std::string::npos) << "no guide in the document root";
  Expect("guide", Request("GET", "/guide.html", ""), "HTTP/1.1 200 OK", Html, guide);
  // Its logo is served beside it, the picture of the form's Logo (200 x 100).
  std::string logoError;
  const auto logo = Exchange(FServer.Port(), Request("GET", "/images/logo.gif", ""), logoError);
  ASSERT_TRUE(logo) << logoError;
  EXPECT_EQ(logo->StatusLine, "HTTP/1.1 200 OK");
  const auto logoGif = DecodeGif(logo->Body);
  EXPECT_TRUE(logoGif.Valid) << logoGif.Error;
  EXPECT_EQ(logoGif.Width, 200);
  EXPECT_EQ(logoGif.Height, 100);

  EXPECT_TRUE(FServer.Stop()) << "the server did not stop cleanly on SIGINT";
  const std::string log = FServer.Log();
  for (const char* report : {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:"})
    EXPECT_EQ(log.find(report), std::string::npos) << log;
}

TEST_P(LighttpdServe, HostileInputInEveryFieldGivesACorrectPageOrA4xx) {
  // Values as sent on the wire (url-encoded where a browser would encode them).
  const std::vector<std::string> values = {"%3Cscript%3Ealert(1)%3C%2Fscript%3E",
                                           "%22+onmouseover%3D%22alert(1)",
                                           "%27%3E%3Cimg+src%3Dx+onerror%3Dalert(1)%3E",
                                           "a%00b",
                                           "%00%00%00",
                                           "%FF%FE%C0%BC%ED%A0%80",
                                           "\xFF\xFE",
                                           "%E2%82",
                                           "a%",
                                           "%%41",
                                           "%0D%0A%0D%0AX-Injected:+1",
                                           std::string(70000, 'v')};
  std::vector<std::pair<std::string, std::string>> requests;  // label, raw request
  for (const std::string& value : values) {
    const std::string label = value.substr(0, 40);
    requests.emplace_back("name " + label, Request("POST", "/cgi-bin/guestbook", "name=" + value));
    requests.emplace_back("message " + label,
                          Request("POST", "/cgi-bin/guestbook", "name=m&message=" + value));
    requests.emplace_back("field name " + label,
                          Request("POST", "/cgi-bin/guestbook", value + "=1&name=f"));
    requests.emplace_back("page " + label,
                          Request("GET", "/cgi-bin/guestbook?page=" + value.substr(0, 4000), ""));
  }
  requests.emplace_back("1 MiB + 1 body", Request("POST", "/cgi-bin/guestbook",
                                                  "name=" + std::string(1024 * 1024 - 4, 'x')));
  requests.emplace_back("a body longer than announced",
                        "POST /cgi-bin/guestbook HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: "
                        "close\r\nContent-Type: application/x-www-form-urlencoded\r\n"
                        "Content-Length: 6\r\n\r\nname=xEXTRA");
  for (const auto& [label, request] : requests) {
    std::string error;
    const auto response = Exchange(FServer.Port(), request, error);
    ASSERT_TRUE(response) << label << ": " << error;
    const std::string& status = response->StatusLine;
    const bool ok = status == "HTTP/1.1 200 OK";
    EXPECT_TRUE(ok || status.rfind("HTTP/1.1 4", 0) == 0) << label << ": " << status;
    for (const char* raw : {"<script>", "<img", "onmouseover=\""})
      EXPECT_EQ(response->Body.find(raw), std::string::npos) << label << " shows " << raw;
    EXPECT_EQ(response->Body.find('\0'), std::string::npos) << label;
    if (ok) {
      EXPECT_EQ(response->ContentType, Utf8Html) << label;
      EXPECT_TRUE(wltest::IsUtf8(response->Body)) << label;
    }
  }
  // What was stored shows escaped on a later visit.
  std::string pages;
  for (const char* page : {"1", "2", "3"}) {
    std::string error;
    const auto response = Exchange(
        FServer.Port(), Request("GET", std::string("/cgi-bin/guestbook?page=") + page, ""), error);
    ASSERT_TRUE(response) << error;
    EXPECT_TRUE(wltest::IsUtf8(response->Body)) << page;
    pages += response->Body;
  }
  EXPECT_NE(pages.find("&lt;script&gt;alert(1)&lt;/script&gt;"), std::string::npos);
  EXPECT_NE(pages.find("&quot; onmouseover=&quot;alert(1)"), std::string::npos);
  EXPECT_TRUE(FServer.Stop());
}

TEST(LighttpdServeChart, ServesTheChartExamplesPageAndTheGifItDrew) {
  if (!LighttpdInstalled())
    GTEST_SKIP() << "lighttpd is not installed (bin/setup installs it); the server test is skipped";
  ServeProcess server({"--cgi", "chart=" + BuildDir() + "/examples/chart_example"});
  std::string error;
  ASSERT_TRUE(server.Start(error)) << error;
  const auto page =
      Exchange(server.Port(), Request("GET", "/cgi-bin/chart?values=10,90,40", ""), error);
  ASSERT_TRUE(page) << error;
  EXPECT_EQ(page->StatusLine, "HTTP/1.1 200 OK");
  EXPECT_EQ(page->ContentType, "text/html");
  std::smatch source;
  ASSERT_TRUE(std::regex_search(page->Body, source,
                                std::regex("<IMG SRC=\"(/images/AG[0-9]+_[0-9]+\\.gif)\"")))
      << page->Body << server.Log();
  EXPECT_NE(page->Body.find(">Chart of 3 values<br>"), std::string::npos);

  const auto image = Exchange(server.Port(), Request("GET", source[1].str(), ""), error);
  ASSERT_TRUE(image) << error;
  EXPECT_EQ(error, "");
  EXPECT_EQ(image->StatusLine, "HTTP/1.1 200 OK");
  EXPECT_EQ(image->ContentType, "image/gif");
  const auto gif = DecodeGif(image->Body);
  ASSERT_TRUE(gif.Valid) << gif.Error;
  EXPECT_EQ(gif.Width, 200);
  EXPECT_EQ(gif.Height, 100);
  EXPECT_EQ(gif.ImageCount, 1);
  EXPECT_EQ(gif.At(8, 50), vcl::clBlack);  // the vertical axis

  EXPECT_TRUE(server.Stop());
  const std::string log = server.Log();
  for (const char* report : {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:"})
    EXPECT_EQ(log.find(report), std::string::npos) << log;
}

INSTANTIATE_TEST_SUITE_P(Modes, LighttpdServe,
                         ::testing::Values(std::vector<std::string>{},
                                           std::vector<std::string>{"--fastcgi"}),
                         [](const auto& info) {
                           return info.param.empty() ? std::string("CGI") : std::string("FastCGI");
                         });

}  // namespace
}  // namespace webloom
