// requestbody_fuzz: the CGI gateway reading a form POST's body from a real pipe.
//
// The first input line is CONTENT_LENGTH as the server would pass it (any text), the
// rest is what arrives on standard input, through a pipe, so reads may come short and
// end early the way they do behind a web server. The body is either taken whole, as
// many bytes as announced, or refused with an exception, and a refusal repeats; nothing
// may crash, hang or leak, and a refusal message never repeats more than a short prefix
// of the announced length.
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "webloom/server/WlCGI.h"
#include "webloom/vcl/Exception.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t newline = input.find('\n');
  if (newline == std::string_view::npos) return 0;
  const std::string length(input.substr(0, newline));
  const std::string_view body = input.substr(newline + 1);

  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return 0;
  // The whole body fits the pipe's buffer, so it is written before the gateway reads.
  if (body.size() > 60000 ||
      ::write(fds[1], body.data(), body.size()) != static_cast<ssize_t>(body.size())) {
    ::close(fds[0]);
    ::close(fds[1]);
    return 0;
  }
  ::close(fds[1]);
  std::FILE* stream = ::fdopen(fds[0], "r");
  if (!stream) {
    ::close(fds[0]);
    return 0;
  }

  webloom::TWlCGI cgi;
  cgi.SetEnvironment([&](const std::string& variable) -> std::optional<std::string> {
    if (variable == "REQUEST_METHOD") return std::string("POST");
    if (variable == "CONTENT_TYPE") return std::string("application/x-www-form-urlencoded");
    if (variable == "CONTENT_LENGTH") return length;
    return std::nullopt;
  });
  cgi.SetMaxContentLength(4096);
  cgi.SetInput(stream);
  try {
    cgi.FormVar("name", "");
    if (!cgi.FormVars()) __builtin_trap();
  } catch (const vcl::Exception& e) {
    if (cgi.FormVars() || e.Message().size() > 400) __builtin_trap();
    try {
      cgi.FormVar("name", "");
      __builtin_trap();  // a refused body stays refused
    } catch (const vcl::Exception&) {
    }
  }
  std::fclose(stream);
  return 0;
}
