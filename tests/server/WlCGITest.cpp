// Tests of the CGI gateway: form variables from query string and request body, and the
// response written by Send.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

#include "webloom/server/WlCGI.h"
#include "webloom/vcl/Exception.h"

namespace webloom {
namespace {

using Env = std::map<std::string, std::string>;

// A gateway whose environment is env instead of the process's.
void UseEnvironment(TWlCGI& cgi, Env env) {
  // The lambda owns its own moved copy of the map, so the lookup stays valid for as long as the
  // gateway keeps it. A name absent from the map gives nullopt rather than an empty string, which
  // lets the cases tell an unset CONTENT_LENGTH or QUERY_STRING apart from an empty one.
  cgi.SetEnvironment([env = std::move(env)](const std::string& name) -> std::optional<std::string> {
    auto it = env.find(name);
    if (it == env.end()) return std::nullopt;
    return it->second;
  });
}

// A read-only stream over a copy of text; closed when the owner goes.
struct InputStream {
  // data is declared before file, so its buffer exists before fmemopen points the stream at it.
  // The destructor body closes the stream before the string member is destroyed.
  explicit InputStream(std::string text) : data(std::move(text)) {
    file = fmemopen(data.data(), data.size(), "r");
  }
  ~InputStream() { std::fclose(file); }
  // The stream position equals the number of bytes the gateway consumed, which the POST cases
  // compare with their bytesRead.
  long Position() const { return std::ftell(file); }
  std::string data;
  std::FILE* file;
};

// Everything written to a temporary file.
std::string Contents(std::FILE* file) {
  // Writing leaves the position at the end, so rewind is needed before reading the text back;
  // fread then returns 0 at the end, which ends the loop.
  std::rewind(file);
  std::string text;
  char buffer[256];
  while (std::size_t got = std::fread(buffer, 1, sizeof buffer, file)) text.append(buffer, got);
  return text;
}

// The cases show that the first piece with an exactly matching raw name wins and that name
// matching is case-sensitive and done before decoding ("a%20b"). A piece without '=' never
// matches, and the value is everything after the first '='. Decoding is a single pass: + becomes a
// space, %XX is read in either case, and a % without two hex digits stays as it is, so "%%41"
// becomes "%A". The default value is decoded too.
TEST(WlCGI, FormVarDecodesTheFirstMatchingPiece) {
  struct Case {
    std::string query, name, defaultValue, expected;
  };
  for (const Case& c : std::vector<Case>{
           {"a=1&b=2&a=3", "a", "x", "1"},
           {"a=1&b=2&a=3", "b", "x", "2"},
           {"a=1&b=2&a=3", "c", "x", "x"},
           {"&a=1", "a", "", "1"},
           {"name=John+Smith", "name", "", "John Smith"},
           {"v=50%25+off", "v", "", "50% off"},
           {"v=a%2", "v", "", "a%2"},
           {"x=1=2", "x", "", "1=2"},
           {"ab=1", "b", "d", "d"},
           {"", "any", "a+b", "a b"},
           {"", "any", "100%", "100%"},
           {"v=%41%42%7a%7A", "v", "", "ABzz"},
           {"v=%zz%4g%", "v", "", "%zz%4g%"},
           {"v=%%41", "v", "", "%A"},
           {"v=%2541", "v", "", "%41"},
           {"v=%2B+%2b", "v", "", "+ +"},
           {"v=caf%E9", "v", "", "caf\xE9"},
           {"v=a%00b", "v", "", std::string("a\0b", 3)},
           {"a=", "a", "d", ""},
           {"flag&x=1", "flag", "d", "d"},
           {"=5", "", "d", "5"},
           {"a%20b=1", "a b", "d", "d"},
           {"a%20b=1", "a%20b", "d", "1"},
           {"A=1", "a", "d", "d"},
       }) {
    // A new gateway for each case, because form variables are loaded only once per object.
    TWlCGI cgi;
    UseEnvironment(cgi, {{"QUERY_STRING", c.query}});
    EXPECT_EQ(cgi.FormVar(c.name, c.defaultValue), c.expected)
        << "query " << c.query << ", name " << c.name;
  }
}

// Pieces are the query split at '&'. Leading and inner empty pieces are kept, while the one after
// a trailing '&' is dropped, so "&" gives one empty piece. An unset or empty query gives an empty
// list that is still not null.
TEST(WlCGI, LoadFormVarsSplitsAtAmpersands) {
  struct Case {
    std::optional<std::string> query;
    std::vector<std::string> pieces;
  };
  for (const Case& c : std::vector<Case>{
           {"a=1&", {"a=1"}},
           {"&a=1", {"", "a=1"}},
           {"a&&b", {"a", "", "b"}},
           {"&", {""}},
           {"", {}},
           {std::nullopt, {}},
       }) {
    TWlCGI cgi;
    UseEnvironment(cgi, c.query ? Env{{"QUERY_STRING", *c.query}} : Env{});
    // Loading is lazy: no list exists until the first FormVar call.
    EXPECT_EQ(cgi.FormVars(), nullptr);
    cgi.FormVar("a", "");
    ASSERT_NE(cgi.FormVars(), nullptr);
    EXPECT_EQ(cgi.FormVars()->Lines(), c.pieces) << c.query.value_or("(unset)");
  }
}

TEST(WlCGI, LongQueryStringIsReturnedWhole) {
  const std::string value(5000, 'v');
  const std::string query = "a=1&long=" + value + "&z=2";
  TWlCGI cgi;
  UseEnvironment(cgi, {{"QUERY_STRING", query}});
  EXPECT_EQ(cgi.GetQueryString(), query);
  EXPECT_EQ(cgi.FormVar("long", ""), value);
  EXPECT_EQ(cgi.FormVar("z", ""), "2");
}

// The second environment is never consulted, because the first FormVar call fixed the form
// variables.
TEST(WlCGI, FormVariablesAreLoadedOnce) {
  TWlCGI cgi;
  UseEnvironment(cgi, {{"QUERY_STRING", "a=1"}});
  EXPECT_EQ(cgi.FormVar("a", ""), "1");
  UseEnvironment(cgi, {{"QUERY_STRING", "a=2"}});
  EXPECT_EQ(cgi.FormVar("a", ""), "1");
}

// The third argument, 1, overwrites any inherited QUERY_STRING. The unsetenv call keeps this value
// from reaching later tests.
TEST(WlCGI, ReadsTheProcessEnvironmentByDefault) {
  ASSERT_EQ(setenv("QUERY_STRING", "from=process+env", 1), 0);
  TWlCGI cgi;
  EXPECT_EQ(cgi.FormVar("from", ""), "process env");
  unsetenv("QUERY_STRING");
}

// A POST request with the given CONTENT_TYPE and CONTENT_LENGTH (unset when none),
// query "q=1&b=query", and body as standard input.
struct PostCase {
  // method and contentType become REQUEST_METHOD and CONTENT_TYPE. limit goes to
  // SetMaxContentLength. bytesRead is the expected stream position afterwards.
  std::string method, contentType;
  std::optional<std::string> contentLength;
  std::string body;
  std::size_t limit;
  std::vector<std::string> pieces;  // the form variables, when the body is accepted
  std::string error;                // a part of the message, when it is refused
  long bytesRead;
};

// The cases show that the body is read only for the exact, uppercase method POST and a media type
// that is trimmed, compared case-insensitively and cut at ';'. Exactly CONTENT_LENGTH bytes are
// read: "c=3&more" with length 3 leaves "&more" unread. A length equal to the limit (8 of 8)
// passes, while one over it (9) is refused before anything is read.
TEST(WlCGI, ReadsTheBodyOfFormPosts) {
  const std::string form = "application/x-www-form-urlencoded";
  const std::size_t mib = TWlCGI::DefaultMaxContentLength;
  const std::vector<std::string> queryOnly = {"q=1", "b=query"};
  for (const PostCase& c : std::vector<PostCase>{
           // accepted: exactly CONTENT_LENGTH bytes, appended after the query's pieces
           {"POST", form, "11", "b=body&c=x+", mib, {"q=1", "b=query", "b=body", "c=x+"}, "", 11},
           {"POST", form, "3", "c=3&more", mib, {"q=1", "b=query", "c=3"}, "", 3},
           {"POST", form + "; charset=UTF-8", "3", "c=3", mib, {"q=1", "b=query", "c=3"}, "", 3},
           {"POST",
            " Application/X-WWW-Form-URLEncoded ;x=y",
            "3",
            "c=3",
            mib,
            {"q=1", "b=query", "c=3"},
            "",
            3},
           {"POST", form, "8", "c=12345&", 8, {"q=1", "b=query", "c=12345"}, "", 8},
           {"POST", form, "0", "c=3", mib, queryOnly, "", 0},
           {"POST", form, "", "c=3", mib, queryOnly, "", 0},
           {"POST", form, std::nullopt, "c=3", mib, queryOnly, "", 0},
           // not a form POST: standard input is left alone
           {"GET", form, "3", "c=3", mib, queryOnly, "", 0},
           {"post", form, "3", "c=3", mib, queryOnly, "", 0},
           {"POST", "multipart/form-data; boundary=xyz", "3", "c=3", mib, queryOnly, "", 0},
           {"POST", "text/plain", "3", "c=3", mib, queryOnly, "", 0},
           {"POST", form + "-x", "3", "c=3", mib, queryOnly, "", 0},
           {"POST", "", "3", "c=3", mib, queryOnly, "", 0},
           // refused
           {"POST", form, "10", "c=3", mib, {}, "ended after 3 of the 10 bytes", 3},
           {"POST", form, "9", "c=1234567", 8, {}, "9 bytes refused: at most 8", 0},
           {"POST", form, "99999999999999999999999999", "c", mib, {}, "at most 1048576", 0},
           {"POST", form, "12a", "c=3", mib, {}, "\"12a\": expected", 0},
           {"POST", form, "-1", "c=3", mib, {}, "\"-1\": expected", 0},
           {"POST", form, " 3", "c=3", mib, {}, "decimal number", 0},
           {"POST", form, "0x3", "c=3", mib, {}, "decimal number", 0},
       }) {
    SCOPED_TRACE(c.method + " " + c.contentType + " " + c.contentLength.value_or("(unset)"));
    TWlCGI cgi;
    Env env{{"REQUEST_METHOD", c.method},
            {"CONTENT_TYPE", c.contentType},
            {"QUERY_STRING", "q=1&b=query"}};
    if (c.contentLength) env["CONTENT_LENGTH"] = *c.contentLength;
    UseEnvironment(cgi, env);
    InputStream input(c.body);
    // Input and limit must be set before the first FormVar call, since the body is read there.
    cgi.SetInput(input.file);
    cgi.SetMaxContentLength(c.limit);
    if (c.error.empty()) {
      EXPECT_EQ(cgi.FormVar("b", ""), "query");
      ASSERT_NE(cgi.FormVars(), nullptr);
      EXPECT_EQ(cgi.FormVars()->Lines(), c.pieces);
    } else {
      // The second call must throw the same refusal without reading more. The position check after
      // the loop shows that nothing more was read, and the list stays null after both calls.
      for (int call = 0; call < 2; ++call) {  // refused again, without reading again
        try {
          cgi.FormVar("b", "");
          ADD_FAILURE() << "body accepted";
        } catch (const vcl::EInOutError& e) {
          EXPECT_NE(e.Message().find(c.error), std::string::npos) << e.Message();
        }
        EXPECT_EQ(cgi.FormVars(), nullptr);
      }
    }
    EXPECT_EQ(input.Position(), c.bytesRead);
  }
}

// A length of 100000 digits is quoted as its first 64 characters followed by "...". An all-digit
// length too large to hold counts as over the limit, while the same digits with an 'x' appended
// count as malformed.
TEST(WlCGI, RefusalsQuoteOnlyAShortPrefixOfTheLength) {
  const std::string digits(100000, '7');
  const std::string quoted = std::string(64, '7') + "...";
  for (const auto& [length, message] : std::vector<std::pair<std::string, std::string>>{
           {digits,
            "Request body of " + quoted + " bytes refused: at most 1048576 bytes are accepted"},
           {digits + "x", "Invalid CONTENT_LENGTH \"" + quoted +
                              "\": expected the request body's size as a decimal number"},
       }) {
    TWlCGI cgi;
    UseEnvironment(cgi, {{"REQUEST_METHOD", "POST"},
                         {"CONTENT_TYPE", "application/x-www-form-urlencoded"},
                         {"CONTENT_LENGTH", length}});
    InputStream input("c=3");
    cgi.SetInput(input.file);
    try {
      cgi.FormVar("c", "");
      ADD_FAILURE() << "body accepted";
    } catch (const vcl::EInOutError& e) {
      EXPECT_EQ(e.Message(), message);
    }
  }
}

TEST(WlCGI, BodyValuesAreDecoded) {
  TWlCGI cgi;
  UseEnvironment(cgi, {{"REQUEST_METHOD", "POST"},
                       {"CONTENT_TYPE", "application/x-www-form-urlencoded"},
                       {"CONTENT_LENGTH", "25"}});
  // The body is exactly 25 bytes, matching CONTENT_LENGTH. Its last piece "x" has no '=', so the
  // lookup of x falls back to its default.
  InputStream input("text=50%25+off%0D%0Aend&x");
  cgi.SetInput(input.file);
  EXPECT_EQ(cgi.FormVar("text", ""), "50% off\r\nend");
  EXPECT_EQ(cgi.FormVar("x", "none"), "none");
  EXPECT_EQ(input.Position(), 25);
}

// Only the first Send of a gateway writes the header, and every Send appends CRLF, even for an
// empty text. The header flag belongs to each object, so the second gateway writes its own header.
TEST(WlCGI, SendWritesTheHeaderOnceWithCrLf) {
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  {
    TWlCGI cgi;
    cgi.SetOutput(file);
    cgi.Send("A");
    cgi.Send("<P>B</P>");
  }
  {
    TWlCGI second;  // a second gateway writes its own header again
    second.SetOutput(file);
    second.Send("");
  }
  EXPECT_EQ(Contents(file),
            "Content-Type: text/html\r\n\r\nA\r\n\r\n<P>B</P>\r\n"
            "Content-Type: text/html\r\n\r\n\r\n");
  std::fclose(file);
}

TEST(WlCGI, SendFlushesWhatItWrote) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  std::FILE* output = fdopen(fds[1], "w");
  ASSERT_NE(output, nullptr);
  // With a non-blocking read end, bytes still held in the stdio buffer would make read fail at
  // once, leaving the compared string empty.
  ASSERT_EQ(fcntl(fds[0], F_SETFL, O_NONBLOCK), 0);
  TWlCGI cgi;
  cgi.SetOutput(output);
  cgi.Send("text");
  char buffer[64];
  const ssize_t got = read(fds[0], buffer, sizeof buffer);
  EXPECT_EQ(std::string(buffer, got > 0 ? got : 0), "Content-Type: text/html\r\n\r\ntext\r\n");
  std::fclose(output);
  close(fds[0]);
}

// Writes to /dev/full fail with ENOSPC. The short text shows a failure that appears only when the
// buffer is flushed, and the 200000-byte text one that happens while writing.
TEST(WlCGI, SendReportsAFailedWrite) {
  std::FILE* full = std::fopen("/dev/full", "w");
  ASSERT_NE(full, nullptr);
  TWlCGI cgi;
  cgi.SetOutput(full);
  for (const std::string& text : {std::string("short"), std::string(200000, 'x')}) {
    try {
      cgi.Send(text);
      ADD_FAILURE() << "a write to a full device succeeded";
    } catch (const vcl::EInOutError& e) {
      EXPECT_NE(e.Message().find("Cannot write the CGI response"), std::string::npos)
          << e.Message();
    }
  }
  std::fclose(full);

  // The header counts as sent once a Send has started.
  std::FILE* file = std::tmpfile();
  // SetOutput keeps the header flag, so after the failed Sends the new file receives no header.
  cgi.SetOutput(file);
  cgi.Send("B");
  EXPECT_EQ(Contents(file), "\r\nB\r\n");
  std::fclose(file);
}

// EXPECT_EXIT runs this block in a child process. With SIGPIPE ignored, writing to a pipe whose
// read end is closed fails with EPIPE instead of killing the process. Exit code 0 means the
// exception was caught, 1 means Send returned normally, and 2 means the pipe could not be made.
TEST(WlCGI, SendReportsAClosedPipe) {
  // In a child process, since it changes the process-wide SIGPIPE handling.
  EXPECT_EXIT(
      {
        signal(SIGPIPE, SIG_IGN);
        int fds[2];
        if (pipe(fds) != 0) std::_Exit(2);
        close(fds[0]);
        std::FILE* output = fdopen(fds[1], "w");
        TWlCGI cgi;
        cgi.SetOutput(output);
        try {
          cgi.Send("lost");
        } catch (const vcl::EInOutError& e) {
          // The message goes to standard error, where EXPECT_EXIT matches it against the expected
          // text ending in the system's error string.
          std::fputs(e.what(), stderr);
          std::_Exit(0);
        }
        std::_Exit(1);
      },
      ::testing::ExitedWithCode(0),
      "Cannot write the CGI response to its output stream: Broken pipe");
}

}  // namespace
}  // namespace webloom
