// Runs the example CGI program as a web server would and checks every byte it sends.
#include <gtest/gtest.h>

#include "RunProgram.h"

namespace webloom {
namespace {

using wltest::ExamplesDir;
using wltest::RunProgram;

/// The whole response for a visitor name (already escaped) and a font colour attribute.
std::string Response(const std::string& name, const std::string& fontColour) {
  // The page is built around two inserts: the escaped name goes into both the TITLE and the
  // greeting, and the colour attribute goes into the greeting's FONT tag. The CGI header and its
  // blank line come first, each ended by CR LF.
  return "Content-Type: text/html\r\n\r\n"
         "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2//EN\"><HTML><HEAD><TITLE>Greetings for " +
         name +
         "</TITLE><META NAME=\"Generator\" CONTENT=\"Tarnwick WebLoom (C)\">"
         "<script language=\"JavaScript\">\r\nfunction welcome(who) {\r\n"
         "  window.status = 'Welcome, ' + who;\r\n}\r\n</script></HEAD>"
         "<BODY BGCOLOR=\"#FFFFFF\" LINK=\"#000000\" VLINK=\"000000\" TEXT=\"000000\" "
         "onLoad=\"welcome(document.title)\" >"
         "<TABLE BGCOLOR=\"#FFFFFF\" BORDER=0 CELLSPACING=0 CELLPADDING=0 WIDTH=400>"
         "<TR VALIGN=\"top\" ALIGN=\"left\"><TD HEIGHT=20 WIDTH=20 ></TD><TD HEIGHT=20 WIDTH=360 "
         "></TD><TD HEIGHT=20 WIDTH=20 ></TD><TD></TD></TR>"
         "<TR VALIGN=\"top\" ALIGN=\"left\"><TD HEIGHT=100 ></TD><TD  HEIGHT=100   "
         "BGCOLOR=\"#C0C0C0\" ><TABLE BGCOLOR=\"#C0C0C0\" BORDER=0 CELLSPACING=0 CELLPADDING=0 "
         "WIDTH=360><TR VALIGN=\"top\" ALIGN=\"left\"><TD HEIGHT=10 WIDTH=10 ></TD><TD HEIGHT=10 "
         "WIDTH=300 ></TD><TD HEIGHT=10 WIDTH=50 ></TD><TD></TD></TR>"
         "<TR VALIGN=\"top\" ALIGN=\"left\"><TD HEIGHT=40 ></TD><TD  HEIGHT=40    >"
         "<FONT SIZE=\"2\" FACE=\"ARIAL,SYSTEM\" " +
         fontColour + ">Hello, " + name +
         "!<br></FONT></TD></TR><TR VALIGN=\"top\" ALIGN=\"left\"><TD HEIGHT=50 ></TD>"
         "<TD COLSPAN=2></TD></TR></TABLE></TD></TR><TR VALIGN=\"top\" ALIGN=\"left\">"
         "<TD HEIGHT=80 ></TD><TD COLSPAN=2></TD></TR></TABLE></BODY></HTML>\r\n";
}

// Each case runs the program with only its listed environment and body. The case must exit with 0
// and send exactly the expected response.
TEST(CgiExample, AnswersRequestsWithTheExactBytes) {
  const std::string program = ExamplesDir() + "/cgi_example";
  // POST cases send this content type so that their body is read as a url-encoded form.
  const std::string form = "CONTENT_TYPE=application/x-www-form-urlencoded";
  struct Case {
    std::string name;
    std::vector<std::string> environment;
    std::string body;
    std::string expected;
  };
  // Without a colour the font stays 000000, and colour=red gives FF0000. In the POST case, the
  // query string's colour applies alongside the body's name.
  for (const Case& c : std::vector<Case>{
           {"GET without variables",
            {"REQUEST_METHOD=GET"},
            "",
            Response("World", "COLOR=\"000000\" ")},
           {"GET with escapes and markup",
            {"REQUEST_METHOD=GET", "QUERY_STRING=name=Ann+%3Cscript%3E&colour=red"},
            "",
            Response("Ann &lt;script&gt;", "COLOR=\"FF0000\" ")},
           {"POST body after the query string",
            {"REQUEST_METHOD=POST", "QUERY_STRING=colour=red", form, "CONTENT_LENGTH=20"},
            "name=Bo+%26+Co%2C+50%25",
            // CONTENT_LENGTH cuts the body: only its first 20 bytes count.
            Response("Bo &amp; Co, 50", "COLOR=\"FF0000\" ")},
           {"POST with Latin-1 bytes",
            {"REQUEST_METHOD=POST", form, "CONTENT_LENGTH=11"},
            "name=Ren%E9",
            Response("Ren\xE9", "COLOR=\"000000\" ")},
       }) {
    const auto result = RunProgram(program, c.environment, c.body);
    EXPECT_EQ(result.ExitCode, 0) << c.name;
    // A failure is labelled with the case name so it shows which request differed.
    EXPECT_EQ(result.Output, c.expected) << c.name;
  }
}

// The body "name=Bo" is 7 bytes, but CONTENT_LENGTH announces 30. The program must exit with 1 and
// send a 400 page that names both counts.
TEST(CgiExample, RefusesACutShortBodyWithStatus400) {
  const auto result =
      RunProgram(ExamplesDir() + "/cgi_example",
                 {"REQUEST_METHOD=POST", "CONTENT_TYPE=application/x-www-form-urlencoded",
                  "CONTENT_LENGTH=30"},
                 "name=Bo");
  EXPECT_EQ(result.ExitCode, 1);
  EXPECT_EQ(result.Output,
            "Status: 400 Bad Request\r\nContent-Type: text/html\r\n\r\n<HTML><BODY>Request "
            "refused: Request body ended after 7 "
            "of the 30 bytes announced by CONTENT_LENGTH</BODY></HTML>\r\n");
}

}  // namespace
}  // namespace webloom
