// WlCGI: the gateway between a CGI program and its web server.
//
// TWlCGI reads the request's form variables (from the query string and, for a form
// POST, from the url-encoded request body on standard input) and writes the response
// with its header to standard output. Environment and streams can be replaced, so that
// the gateway runs the same way inside tests, as a CGI program and for each request of
// a FastCGI server.
#pragma once

#include <cstddef>
#include <cstdio>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "webloom/vcl/Component.h"
#include "webloom/vcl/Exception.h"
#include "webloom/vcl/Palette.h"
#include "webloom/vcl/Strings.h"

namespace webloom {

/// A status or charset that cannot go into a response header.
class EInvalidHeader : public vcl::Exception {
 public:
  using vcl::Exception::Exception;
};

/// Reads one environment variable: its value, or none when it is not set.
using TWlEnvironmentReader = std::function<std::optional<std::string>(const std::string& name)>;

/// A request's byte streams when they are not FILE streams (a FastCGI request's, say).
class TWlRequestStreams {
 public:
  virtual ~TWlRequestStreams() = default;
  /// Reads up to size bytes of the request body into data and returns how many; fewer
  /// only at the body's end or on an error.
  virtual std::size_t Read(char* data, std::size_t size) = 0;
  /// Whether the last Read stopped at an error rather than at the body's end.
  virtual bool ReadFailed() const = 0;
  /// Writes all of data to the response; false when that failed. What a stream buffers
  /// goes out at the latest when the request ends.
  virtual bool Write(std::string_view data) = 0;
};

/// The CGI gateway: form variables in, the response with its header out.
/// Construct it without owner, or make an owned one with vcl::Create<TWlCGI>(owner).
class TWlCGI : public vcl::TComponent {
 public:
  /// The class's name in stored forms and messages.
  static constexpr const char* kClassName = "TWlCGI";
  /// The largest request body read unless SetMaxContentLength says otherwise: 1 MiB.
  static constexpr std::size_t DefaultMaxContentLength = 1024 * 1024;

  TWlCGI();
  ~TWlCGI() override;
  /// Published properties: those of TComponent; the gateway adds none of its own.
  static const vcl::TPropList& Properties();

  /// Writes the header (first call only), an empty line, text and a line end, every line
  /// ended by CR LF, then flushes. The header is "Content-Type: text/html", with
  /// "; charset=..." when a charset was set and after a "Status: ..." line when a status
  /// was set. A failed write raises EInOutError.
  void Send(const std::string& text);

  /// The status line the first Send writes ("404 Not Found"); empty (the default) writes
  /// none, which the server takes as "200 OK". A status that is not three digits, a blank
  /// and a reason of printable ASCII raises EInvalidHeader. No effect once the header is sent.
  void SetStatus(const std::string& status);
  const std::string& GetStatus() const { return FStatus; }
  /// The character set the content type declares ("UTF-8"); empty (the default) declares
  /// none. Anything but letters, digits and "-_.:" raises EInvalidHeader.
  void SetCharset(const std::string& charset);
  const std::string& GetCharset() const { return FCharset; }
  /// Whether the first Send has started.
  bool HeaderSent() const { return FHeaderSent; }
  /// The request variable (environment variable of a CGI program) called name, or none.
  std::optional<std::string> GetVariable(const std::string& name) const { return GetEnv(name); }
  /// Whether the request is a POST of url-encoded form data, whose body FormVar reads.
  bool IsFormPost() const;
  /// The value of QUERY_STRING, whole; empty when it is not set.
  std::string GetQueryString() const;
  /// Appends the "&"-separated pieces of the query string, then those of a form POST's
  /// request body, to the form-variable list (creating the list if needed). The body is
  /// read at most once; a refused body raises and leaves the list unchanged.
  void LoadFormVars();
  /// The decoded value of the first form variable called name, or the decoded default.
  /// The first call loads the form variables; a refused request body raises here, on
  /// this and every later call.
  std::string FormVar(const std::string& name, const std::string& defaultValue);

  /// value decoded as application/x-www-form-urlencoded, in one pass: "+" is a blank,
  /// "%" with two hexadecimal digits is that byte, any other "%" stays as it is.
  static std::string DecodeValue(std::string_view value);

  /// The raw pieces loaded so far, in request order; none before the first load.
  const vcl::TStrings* FormVars() const { return FFormVars.get(); }

  /// The largest request body, in bytes, that LoadFormVars accepts.
  std::size_t GetMaxContentLength() const { return FMaxContentLength; }
  void SetMaxContentLength(std::size_t value) { FMaxContentLength = value; }

  /// Replaces the process environment; an empty reader restores it.
  void SetEnvironment(TWlEnvironmentReader reader) { FEnvironment = std::move(reader); }
  /// Where Send writes; none means standard output. The stream is not owned.
  void SetOutput(std::FILE* output) { FOutput = output; }
  /// Where the request body is read from; none means standard input. Not owned.
  void SetInput(std::FILE* input) { FInput = input; }
  /// Request streams used instead of the input and output FILE streams; none restores
  /// them. Not owned.
  void SetStreams(TWlRequestStreams* streams) { FStreams = streams; }

 private:
  std::optional<std::string> GetEnv(const std::string& name) const;
  /// The url-encoded body of a form POST ("" for any other request), read once.
  const std::string& RequestBody();
  std::string ReadRequestBody() const;
  /// Writes out whole and flushes; false on failure.
  bool WriteOutput(std::string_view out) const;

  bool FHeaderSent = false;
  std::string FStatus;                          // "" writes no Status line
  std::string FCharset;                         // "" declares no charset
  std::unique_ptr<vcl::TStringList> FFormVars;  // absent until the first load
  std::size_t FMaxContentLength = DefaultMaxContentLength;
  std::optional<std::string> FBody;  // the body once it was read
  std::exception_ptr FBodyError;     // why the body was refused, once it was
  TWlEnvironmentReader FEnvironment;
  std::FILE* FOutput = nullptr;           // a reference, not owned; none means stdout
  std::FILE* FInput = nullptr;            // a reference, not owned; none means stdin
  TWlRequestStreams* FStreams = nullptr;  // a reference, not owned; replaces both FILEs
};

namespace WlCGI {
/// What the unit offers a designer: TWlCGI on the palette page "Webloom".
inline constexpr vcl::TRegistration Registration{"Webloom", &vcl::ClassInfoOf<TWlCGI>};
/// Puts TWlCGI on the designer's palette; only a designer loading the package calls it.
void Register();
}  // namespace WlCGI

}  // namespace webloom
