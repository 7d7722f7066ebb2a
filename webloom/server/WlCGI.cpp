// WlCGI: the gateway between a CGI program and its web server.
#include "webloom/server/WlCGI.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "webloom/text/WlMiscTools.h"
#include "webloom/vcl/Exception.h"
#include "webloom/vcl/StrUtils.h"

namespace webloom {

namespace {

constexpr std::string_view kFormContentType = "application/x-www-form-urlencoded";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Whether a CONTENT_TYPE names url-encoded form data: the media type (in any letter
// case, blanks around it allowed), optionally followed by ";" and parameters.
bool IsFormContentType(std::string_view type) {
  while (!type.empty() && IsBlank(type.front())) type.remove_prefix(1);
  // A type shorter than the media type gives a shorter substring and fails here. Example: "
  // Application/X-WWW-Form-Urlencoded ; charset=UTF-8" passes, while
  // "application/x-www-form-urlencodedx" fails at the check below.
  if (!vcl::SameText(type.substr(0, kFormContentType.size()), kFormContentType)) return false;
  type.remove_prefix(kFormContentType.size());
  while (!type.empty() && IsBlank(type.front())) type.remove_prefix(1);
  return type.empty() || type.front() == ';';
}

// Appends the "&"-separated pieces of text to list. A trailing "&" gives no empty last
// piece; "&&" and a leading "&" give empty pieces.
void AppendPieces(std::string_view text, vcl::TStrings& list) {
  // Example: "a=1&&b=2&" appends "a=1", "" and "b=2", and an empty text appends nothing.
  while (!text.empty()) {
    const std::size_t amp = text.find('&');
    if (amp == std::string_view::npos) {
      list.Add(std::string(text));
      return;
    }
    list.Add(std::string(text.substr(0, amp)));
    text.remove_prefix(amp + 1);
  }
}

std::string BodyError(std::string_view what, std::size_t got, std::size_t announced) {
  std::string message(what);
  message += " after ";
  vcl::AppendInt(message, static_cast<long long>(got));
  message += " of the ";
  vcl::AppendInt(message, static_cast<long long>(announced));
  message += " bytes announced by CONTENT_LENGTH";
  return message;
}

}  // namespace

TWlCGI::TWlCGI() = default;

TWlCGI::~TWlCGI() = default;

void TWlCGI::Send(const std::string& text) {
  std::string out;
  // The 64 extra bytes cover the fixed header text and line ends, so the appends below fit without
  // growing the string again.
  out.reserve(text.size() + 64 + FStatus.size() + FCharset.size());
  if (!FHeaderSent) {
    if (!FStatus.empty()) {
      out += "Status: ";
      out += FStatus;
      out += "\r\n";
    }
    out += "Content-Type: text/html";
    if (!FCharset.empty()) {
      out += "; charset=";
      out += FCharset;
    }
    out += "\r\n";
  }
  // Counted as sent even if the write below fails: part of it may have gone out.
  FHeaderSent = true;
  // On the first call this blank line ends the header; on later calls it comes before text as
  // well. Example with status "404 Not Found": "Status: 404 Not Found\r\nContent-Type:
  // text/html\r\n\r\n", then text and CR LF.
  out += "\r\n";
  out += text;
  out += "\r\n";
  errno = 0;
  if (!WriteOutput(out)) {
    const int error = errno;
    std::string message = "Cannot write the CGI response to ";
    message += FOutput || FStreams ? "its output stream" : "standard output";
    if (error != 0) {
      message += ": ";
      message += std::strerror(error);
    }
    throw vcl::EInOutError(message);
  }
}

bool TWlCGI::WriteOutput(std::string_view out) const {
  if (FStreams) return FStreams->Write(out);
  std::FILE* output = FOutput ? FOutput : stdout;
  const bool written = std::fwrite(out.data(), 1, out.size(), output) == out.size();
  const bool flushed = std::fflush(output) == 0;
  if (written && flushed && !std::ferror(output)) return true;
  const int error = errno;
  // The error flag is cleared so that a later Send can write again. errno is saved around clearerr
  // so that Send can still report the cause.
  std::clearerr(output);
  errno = error;
  return false;
}

void TWlCGI::SetStatus(const std::string& status) {
  // Three digits, a blank and a reason: nothing that could end the header line early.
  bool valid = status.empty() || (status.size() >= 5 && status[3] == ' ');
  // Example: "404 Not Found" passes, while "404" is too short and "4O4 Gone" has a non-digit. A CR
  // or LF anywhere fails the printable range. The empty status passes and removes the Status line.
  for (std::size_t i = 0; valid && i < status.size(); ++i) {
    const char c = status[i];
    valid = i < 3 ? (c >= '0' && c <= '9') : (c >= ' ' && c <= '~');
  }
  if (!valid)
    throw EInvalidHeader("Invalid response status \"" + vcl::Abbreviated(status) +
                         "\": expected three digits, a blank and a reason, as \"404 Not Found\"");
  // The check runs even after the header went out, so an invalid value still raises then, and a
  // valid one is ignored.
  if (!FHeaderSent) FStatus = status;
}

void TWlCGI::SetCharset(const std::string& charset) {
  for (char c : charset) {
    const bool valid = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '_' || c == '.' || c == ':';
    if (!valid)
      throw EInvalidHeader("Invalid charset \"" + vcl::Abbreviated(charset) +
                           "\": expected a name of letters, digits and \"-_.:\", as \"UTF-8\"");
  }
  if (!FHeaderSent) FCharset = charset;
}

std::optional<std::string> TWlCGI::GetEnv(const std::string& name) const {
  // A reader set by SetEnvironment answers alone: a variable it reports as unset stays unset even
  // when the process environment has it.
  if (FEnvironment) return FEnvironment(name);
  if (const char* value = std::getenv(name.c_str())) return std::string(value);
  return std::nullopt;
}

std::string TWlCGI::GetQueryString() const { return GetEnv("QUERY_STRING").value_or(""); }

bool TWlCGI::IsFormPost() const {
  return GetEnv("REQUEST_METHOD").value_or("") == "POST" &&
         IsFormContentType(GetEnv("CONTENT_TYPE").value_or(""));
}

std::string TWlCGI::ReadRequestBody() const {
  // CONTENT_LENGTH is one or more decimal digits; unset or empty means no body.
  const std::string length = GetEnv("CONTENT_LENGTH").value_or("");
  std::size_t announced = 0;
  bool tooLong = false;
  for (char c : length) {
    if (c < '0' || c > '9')
      throw vcl::EInOutError("Invalid CONTENT_LENGTH \"" + vcl::Abbreviated(length) +
                             "\": expected the request body's size as a decimal number");
    // Example with the default limit of 1048576: "1048577" raises the size error, but
    // "99999999999x" raises the invalid-length error, since every character is still checked.
    // "0005" gives 5.
    if (tooLong) continue;  // still check that every character is a digit
    const std::size_t digit = static_cast<std::size_t>(c - '0');
    // The first test keeps announced * 10 + digit from wrapping past SIZE_MAX, so the limit is
    // compared with the true value.
    if (announced > (SIZE_MAX - digit) / 10 || announced * 10 + digit > FMaxContentLength)
      tooLong = true;
    else
      announced = announced * 10 + digit;
  }
  if (tooLong) {
    std::string message =
        "Request body of " + vcl::Abbreviated(length) + " bytes refused: at most ";
    vcl::AppendInt(message, static_cast<long long>(FMaxContentLength));
    message += " bytes are accepted";
    throw vcl::EInOutError(message);
  }

  std::FILE* input = FInput ? FInput : stdin;
  std::string body;
  char buffer[65536];
  // An announced size of 0 reads nothing. Each read takes at most 64 KiB; a short read ends the
  // loop with an exception, raised as a read failure or as an early end of the body.
  while (body.size() < announced) {
    const std::size_t want = std::min(sizeof buffer, announced - body.size());
    const std::size_t got =
        FStreams ? FStreams->Read(buffer, want) : std::fread(buffer, 1, want, input);
    body.append(buffer, got);
    if (got < want) {
      if (FStreams ? FStreams->ReadFailed() : std::ferror(input) != 0)
        throw vcl::EInOutError(BodyError("Cannot read the request body", body.size(), announced));
      throw vcl::EInOutError(BodyError("Request body ended", body.size(), announced));
    }
  }
  return body;
}

const std::string& TWlCGI::RequestBody() {
  if (FBodyError) std::rethrow_exception(FBodyError);
  // Either the body or the exception that refused it is kept. Input is therefore read at most
  // once, and every later call returns the same body or rethrows the same exception. A request
  // that is not a form POST gets "" without touching input.
  if (!FBody) {
    if (!IsFormPost()) {
      FBody.emplace();
    } else {
      try {
        FBody = ReadRequestBody();
      } catch (...) {
        FBodyError = std::current_exception();
        throw;
      }
    }
  }
  return *FBody;
}

void TWlCGI::LoadFormVars() {
  // Each call appends the pieces again, so a second LoadFormVars duplicates them. FormVar takes
  // the first match, so its results stay the same.
  const std::string& body = RequestBody();  // first, so that a refusal changes nothing
  if (!FFormVars) FFormVars = std::make_unique<vcl::TStringList>();
  AppendPieces(GetQueryString(), *FFormVars);
  AppendPieces(body, *FFormVars);
}

std::string TWlCGI::FormVar(const std::string& name, const std::string& defaultValue) {
  if (!FFormVars) LoadFormVars();
  std::string_view result = defaultValue;
  for (const std::string& piece : FFormVars->Lines()) {
    // The name is compared, case-sensitively, with the raw piece before decoding, so an encoded
    // name matches only in its encoded form. Example: the piece "a=" gives "" for name "a", while
    // a piece "a" without "=" is no match.
    if (piece.size() > name.size() && piece.compare(0, name.size(), name) == 0 &&
        piece[name.size()] == '=') {
      result = std::string_view(piece).substr(name.size() + 1);
      break;
    }
  }
  return DecodeValue(result);
}

std::string TWlCGI::DecodeValue(std::string_view value) {
  std::string result;
  result.reserve(value.size());
  for (std::size_t i = 0; i < value.size(); ++i) {
    const char c = value[i];
    // A "%" needs two more characters that are both hexadecimal digits, otherwise it is copied as
    // it is. So "100%" and "%G1" stay unchanged, and "x+y" becomes "x y", default values included.
    if (c == '+') {
      result += ' ';
    } else if (c == '%' && i + 2 < value.size() && vcl::HexDigitValue(value[i + 1]) >= 0 &&
               vcl::HexDigitValue(value[i + 2]) >= 0) {
      result += static_cast<char>(vcl::HexDigitValue(value[i + 1]) * 16 +
                                  vcl::HexDigitValue(value[i + 2]));
      i += 2;
    } else {
      result += c;
    }
  }
  return result;
}

const vcl::TPropList& TWlCGI::Properties() {
  static const vcl::TPropList list(TWlCGI::kClassName, &vcl::TComponent::Properties(), {});
  return list;
}

namespace WlCGI {
void Register() { vcl::RegisterComponents(Registration); }
}  // namespace WlCGI

}  // namespace webloom
