// formvar_fuzz: libFuzzer target for the CGI gateway's form-variable reading.
//
// The input is one flag byte followed by up to four fields separated by zero bytes:
// query string, request body, variable name, default value. The flags choose GET or a
// form POST, how CONTENT_LENGTH relates to the body and the body limit. Besides the
// sanitizers, the target checks that decoding never grows a value, leaves plain text
// alone and undoes percent-encoding of every byte.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "webloom/server/WlCGI.h"
#include "webloom/vcl/Exception.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

std::string PercentEncodeAll(std::string_view text) {
  static const char kHex[] = "0123456789abcdef";
  std::string encoded;
  for (unsigned char c : text) {
    encoded += '%';
    encoded += kHex[c >> 4];
    encoded += kHex[c & 15];
  }
  return encoded;
}

void CheckDecoding(std::string_view value) {
  const std::string decoded = webloom::TWlCGI::DecodeValue(value);
  Check(decoded.size() <= value.size());
  if (value.find_first_of("%+") == std::string_view::npos) Check(decoded == value);
  Check(webloom::TWlCGI::DecodeValue(PercentEncodeAll(value)) == value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const unsigned flags = data[0];
  std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  std::string_view fields[4];
  for (int i = 0; i < 4; ++i) {
    const std::size_t end = i < 3 ? rest.find('\0') : std::string_view::npos;
    fields[i] = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  }
  const std::string query(fields[0]), body(fields[1]), name(fields[2]), defaultValue(fields[3]);

  CheckDecoding(query);
  CheckDecoding(body);

  std::string length = std::to_string(body.size());
  switch ((flags >> 1) & 3) {
    case 1:
      length = std::to_string(body.size() + 1);
      break;  // body cut short
    case 2:
      length = std::to_string(body.size() / 2);
      break;  // more data than announced
    case 3:
      length = defaultValue;
      break;  // any text at all
  }
  const std::string method = (flags & 1) ? "POST" : "GET";
  const std::string type = (flags & 16) ? "Application/X-WWW-Form-Urlencoded; charset=x"
                                        : "application/x-www-form-urlencoded";

  webloom::TWlCGI cgi;
  cgi.SetEnvironment([&](const std::string& variable) -> std::optional<std::string> {
    if (variable == "QUERY_STRING") return query;
    if (variable == "REQUEST_METHOD") return method;
    if (variable == "CONTENT_TYPE") return type;
    if (variable == "CONTENT_LENGTH") return length;
    return std::nullopt;
  });
  if (flags & 8) cgi.SetMaxContentLength(16);
  std::string input = body;
  std::FILE* file = fmemopen(input.data(), input.size(), "r");
  if (!file) return 0;
  cgi.SetInput(file);
  try {
    const std::string value = cgi.FormVar(name, defaultValue);
    Check(cgi.FormVars() != nullptr);
    if (!(flags & 1)) Check(std::ftell(file) == 0);
    (void)value;
  } catch (const vcl::Exception&) {
    Check(cgi.FormVars() == nullptr);
    try {
      cgi.FormVar(name, defaultValue);  // refused again, the same way
      Check(false);
    } catch (const vcl::Exception&) {
    }
  }
  std::fclose(file);
  return 0;
}
