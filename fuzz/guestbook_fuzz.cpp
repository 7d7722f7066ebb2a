// guestbook_fuzz: libFuzzer target for the guestbook's request handling.
//
// The input is one flag byte, then the query string and the request body separated by a
// zero byte. The flags choose the method (GET, POST, HEAD or another), whether the body is
// announced as form data, and whether CONTENT_LENGTH is exact, short, long or not a number.
// One guestbook with an in-memory database answers every input in turn, as a FastCGI
// process answers request after request; it draws no chart, so it writes no files. Besides
// the sanitizers, the target checks that every answer starts with a header, declares UTF-8,
// carries no NUL byte and no markup from the request, and that a page served with 200 is
// well-formed UTF-8.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "Guestbook.h"
#include "support/Utf8.h"
#include "webloom/server/WlCGI.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

/// The request body and the response, in memory.
class MemoryStreams : public webloom::TWlRequestStreams {
 public:
  explicit MemoryStreams(std::string_view body) : FBody(body) {}
  std::size_t Read(char* data, std::size_t size) override {
    const std::size_t got = FBody.copy(data, size);
    FBody.remove_prefix(got);
    return got;
  }
  bool ReadFailed() const override { return false; }
  bool Write(std::string_view data) override {
    Response.append(data);
    return true;
  }
  std::string Response;

 private:
  std::string_view FBody;
};

guestbook::Guestbook& Book() {
  // Entries pile up in memory: a fresh guestbook every so many inputs bounds them.
  static std::unique_ptr<guestbook::Guestbook> book;
  static int answered = 0;
  if (!book || ++answered % 2000 == 0) {
    guestbook::GuestbookSettings settings;
    settings.FormPath = WL_GUESTBOOK_FORM;
    settings.DatabasePath = ":memory:";
    settings.Clock = [] { return std::int64_t{1700000000}; };
    settings.Chart = false;  // no image files in the working folder
    book = std::make_unique<guestbook::Guestbook>(std::move(settings));
  }
  return *book;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const unsigned flags = data[0];
  std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::size_t split = rest.find('\0');
  const std::string query(rest.substr(0, split));
  const std::string_view body =
      split == std::string_view::npos ? std::string_view() : rest.substr(split + 1);

  static const char* const kMethods[] = {"GET", "POST", "HEAD", "PUT"};
  std::map<std::string, std::string> environment{{"REQUEST_METHOD", kMethods[flags & 3]},
                                                 {"QUERY_STRING", query}};
  if (!(flags & 4)) environment["CONTENT_TYPE"] = "application/x-www-form-urlencoded";
  switch ((flags >> 3) & 3) {
    case 0:
      environment["CONTENT_LENGTH"] = std::to_string(body.size());
      break;
    case 1:
      environment["CONTENT_LENGTH"] = std::to_string(body.size() / 2);
      break;
    case 2:
      environment["CONTENT_LENGTH"] = std::to_string(body.size() + 1);
      break;
    default:
      environment["CONTENT_LENGTH"] = std::string(body.substr(0, 24));
      break;
  }

  MemoryStreams streams(body);
  webloom::TWlCGI cgi;
  cgi.SetMaxContentLength(flags & 32 ? 64 : webloom::TWlCGI::DefaultMaxContentLength);
  cgi.SetStreams(&streams);
  cgi.SetEnvironment([&environment](const std::string& name) -> std::optional<std::string> {
    const auto it = environment.find(name);
    if (it == environment.end()) return std::nullopt;
    return it->second;
  });
  const bool served = Book().Answer(cgi);

  const std::string& response = streams.Response;
  const std::size_t headerEnd = response.find("\r\n\r\n");
  Check(headerEnd != std::string::npos);
  const std::string_view header(response.data(), headerEnd);
  Check(header.find("Content-Type: text/html; charset=UTF-8") != std::string_view::npos);
  Check(served == (header.rfind("Status: ", 0) != 0));
  Check(response.find('\0') == std::string::npos);
  Check(response.find("<script>") == std::string::npos);
  Check(response.find("<img") == std::string::npos);
  if (served) Check(wltest::IsUtf8(response));
  return 0;
}
