// Runs the guestbook CGI program as a web server would and checks every byte it sends.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "GuestbookPage.h"
#include "RunProgram.h"
#include "TempDir.h"

namespace webloom {
namespace {

using testing::ExamplesDir;
using testing::GuestbookCases;
using testing::GuestbookPage;
using testing::RunProgram;

const std::string Header = "Content-Type: text/html\r\n\r\n";

std::string Guestbook() { return ExamplesDir() + "/guestbook/guestbook"; }

/// The CGI environment of a request: method, query string and, for a POST, its form body.
std::vector<std::string> Environment(const std::string& method, const std::string& query,
                                     const std::string& body) {
  std::vector<std::string> environment{"REQUEST_METHOD=" + method, "QUERY_STRING=" + query};
  if (method == "POST") {
    environment.push_back("CONTENT_TYPE=application/x-www-form-urlencoded");
    environment.push_back("CONTENT_LENGTH=" + std::to_string(body.size()));
  }
  return environment;
}

TEST(Guestbook, ShowsTheSubmittedEntryEscaped) {
  for (const auto& c : GuestbookCases()) {
    const auto result = RunProgram(Guestbook(), Environment(c.Method, c.Query, c.Body), c.Body);
    EXPECT_EQ(result.ExitCode, 0) << c.Name;
    EXPECT_EQ(result.Output, Header + GuestbookPage(c.Entry, c.NameValue)) << c.Name;
  }
}

TEST(Guestbook, RefusesABadRequestBodyWithStatus400) {
  struct Case {
    std::string name;
    std::string contentLength;
    std::string body;
    std::string reason;
  };
  for (const Case& c : std::vector<Case>{
           {"cut short", "30", "name=Bo",
            "Request body ended after 7 of the 30 bytes announced by CONTENT_LENGTH"},
           {"too long", "2000000", "",
            "Request body of 2000000 bytes refused: at most 1048576 bytes are accepted"},
           {"not a number", "12a", "",
            "Invalid CONTENT_LENGTH &quot;12a&quot;: expected the request body&#39;s size as a "
            "decimal number"},
       }) {
    const auto result =
        RunProgram(Guestbook(),
                   {"REQUEST_METHOD=POST", "CONTENT_TYPE=application/x-www-form-urlencoded",
                    "CONTENT_LENGTH=" + c.contentLength},
                   c.body);
    EXPECT_EQ(result.ExitCode, 1) << c.name;
    EXPECT_EQ(result.Output, "Status: 400 Bad Request\r\n" + Header +
                                 "<HTML><BODY>Request refused: " + c.reason + "</BODY></HTML>\r\n")
        << c.name;
  }
}

TEST(Guestbook, AnswersStatus500WithoutDetailsWhenItsFormCannotBeLoaded) {
  // A copy of the program in a folder of its own, beside a missing or broken form.
  const wltest::TempDir scratch;  // private, so nobody else can plant or swap the program
  const std::filesystem::path folder = scratch.Path();
  const std::filesystem::path program = folder / "guestbook";
  std::filesystem::copy_file(Guestbook(), program,
                             std::filesystem::copy_options::overwrite_existing);
  for (const std::string& form :
       {std::string(), std::string("object F: TForm\n  object P: TWlNoSuchClass\n  end\nend\n"),
        std::string("object F: TForm\nend\n")}) {
    std::filesystem::remove(folder / "guestbook.wlf");
    if (!form.empty()) std::ofstream(folder / "guestbook.wlf", std::ios::binary) << form;
    const auto result = RunProgram(program, {"REQUEST_METHOD=GET", "QUERY_STRING=name=x"}, "");
    EXPECT_EQ(result.ExitCode, 1) << form;
    EXPECT_EQ(result.Output, "Status: 500 Internal Server Error\r\n" + Header +
                                 "<HTML><BODY>The guestbook is not available.</BODY></HTML>\r\n")
        << form;
  }
}

}  // namespace
}  // namespace webloom
