// WlCGI: the gateway between a CGI program and its web server.
//
// TWlCGI reads the request's form variables (from the query string and, for a form
// POST, from the url-encoded request body on standard input) and writes the response
// with its content-type header to standard output. Environment and streams can be
// replaced, so that the gateway runs the same way inside tests as under a server.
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
#include "webloom/vcl/Palette.h"
#include "webloom/vcl/Strings.h"

namespace webloom {

/// Reads one environment variable: its value, or none when it is not set.
using TWlEnvironmentReader = std::function<std::optional<std::string>(const std::string& name)>;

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

  /// Writes "Content-Type: text/html" (first call only), an empty line, text and a line
  /// end, every line ended by CR LF, then flushes. A failed write raises EInOutError.
  void Send(const std::string& text);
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

 private:
  std::optional<std::string> GetEnv(const std::string& name) const;
  bool IsFormPost() const;
  /// The url-encoded body of a form POST ("" for any other request), read once.
  const std::string& RequestBody();
  std::string ReadRequestBody() const;

  bool FHeaderSent = false;
  std::unique_ptr<vcl::TStringList> FFormVars;  // absent until the first load
  std::size_t FMaxContentLength = DefaultMaxContentLength;
  std::optional<std::string> FBody;  // the body once it was read
  std::exception_ptr FBodyError;     // why the body was refused, once it was
  TWlEnvironmentReader FEnvironment;
  std::FILE* FOutput = nullptr;  // a reference, not owned; none means stdout
  std::FILE* FInput = nullptr;   // a reference, not owned; none means stdin
};

namespace WlCGI {
/// What the unit offers a designer: TWlCGI on the palette page "Webloom".
inline constexpr vcl::TRegistration Registration{"Webloom", &vcl::ClassInfoOf<TWlCGI>};
/// Puts TWlCGI on the designer's palette; only a designer loading the package calls it.
void Register();
}  // namespace WlCGI

}  // namespace webloom
