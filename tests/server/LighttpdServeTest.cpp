// Serves the home page and the guestbook with bin/serve and checks real HTTP answers.
//
// The test starts bin/serve (lighttpd in the foreground) on a free loopback port, as CGI
// and as FastCGI, sends raw HTTP/1.1 requests over a socket and compares status line,
// content type and body byte for byte. It stops the server with SIGINT, as Ctrl-C does,
// and checks that lighttpd is gone. Sanitizer reports of the programs reach the server's
// standard error, which the test reads. Skipped when lighttpd is not installed.
#include <gtest/gtest.h>

#include "ServeProcess.h"
#include "examples/GuestbookPage.h"

namespace webloom {
namespace {

using namespace testing;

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

  ServeProcess FServer;
};

TEST_P(LighttpdServe, AnswersGuestbookRequestsAndTheHomePage) {
  std::vector<std::string> stored;
  for (const auto& c : GuestbookCases()) {
    if (!c.Entry.empty()) stored.push_back(c.Entry);
    const std::string target = "/cgi-bin/guestbook" + (c.Query.empty() ? "" : "?" + c.Query);
    Expect(c.Name, Request(c.Method, target, c.Body), "HTTP/1.1 200 OK", Utf8Html,
           GuestbookPage(GuestbookEntries(stored), c.NameValue));
  }
  // A body one byte over the gateway's limit: the program's status line reaches the visitor.
  Expect("oversized POST",
         Request("POST", "/cgi-bin/guestbook", "name=" + std::string(1024 * 1024 - 4, 'x')),
         "HTTP/1.1 400 Bad Request", Utf8Html,
         "<HTML><BODY>Request refused: Request body of 1048577 bytes refused: at most 1048576 "
         "bytes are accepted</BODY></HTML>\r\n");
  // The program answers its own path only.
  for (const std::string& path :
       {"/cgi-bin/guestbook.wlf", "/cgi-bin/guestbookx", "/cgi-bin/guestbook/more", "/cgi-bin/"}) {
    std::string error;
    const auto response = Exchange(FServer.Port(), Request("GET", path, ""), error);
    ASSERT_TRUE(response) << path << ": " << error;
    EXPECT_EQ(response->StatusLine, "HTTP/1.1 404 Not Found") << path;
  }
  // Nothing of the requests above reached the next one: a GET shows every entry once.
  Expect("later visitor", Request("GET", "/cgi-bin/guestbook", ""), "HTTP/1.1 200 OK", Utf8Html,
         GuestbookPage(GuestbookEntries(stored), ""));

  // The home page: the file serve wrote into the document root (examples/home.wlf as
  // webloom renders it, or a plain index when the command is not built), byte for byte.
  const std::string home =
      ReadFile(BuildDir() + "/serve-" + std::to_string(FServer.Port()) + "/htdocs/index.html");
  EXPECT_EQ(home.rfind("<", 0), 0u) << "no page in the document root";
  Expect("home page", Request("GET", "/", ""), "HTTP/1.1 200 OK", Html, home);

  EXPECT_TRUE(FServer.Stop()) << "the server did not stop cleanly on SIGINT";
  const std::string log = FServer.Log();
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
