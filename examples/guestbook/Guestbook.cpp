// Guestbook: answers one request to the guestbook, whole.
#include "Guestbook.h"

#include <cstdio>
#include <ctime>

#include "GuestbookChart.h"
#include "GuestbookForm.h"
#include "GuestbookStore.h"
#include "GuestbookText.h"
#include "SqliteStore.h"
#include "webloom/server/WlServerImages.h"
#include "webloom/text/WlMiscTools.h"
#include "webloom/vcl/Exception.h"
#include "webloom/vcl/StrUtils.h"

namespace guestbook {

using webloom::TWlCGI;
using webloom::WlEscapeHTML;

namespace {

/// A request that is answered with an error status; the message is for the visitor.
class ERefused : public vcl::Exception {
 public:
  ERefused(std::string status, std::string message)
      : vcl::Exception(std::move(message)), FStatus(std::move(status)) {}
  const std::string& Status() const { return FStatus; }

 private:
  std::string FStatus;
};

void Log(const std::string& message) { std::fprintf(stderr, "guestbook: %s\n", message.c_str()); }

/// Sends a short page with an error status. text may quote the request, so it is cleaned
/// like a submitted value (no NUL, valid UTF-8) and escaped here.
void SendError(TWlCGI& cgi, const std::string& status, const std::string& text) {
  try {
    cgi.SetStatus(status);
    cgi.Send("<HTML><BODY>" + WlEscapeHTML(CleanText(text, 4096)) + "</BODY></HTML>");
  } catch (const vcl::Exception& e) {
    Log("cannot send the error page: " + e.Message());  // the visitor has gone
  }
}

/// The page number a "page" value asks for: 1 to 1,000,000,000.
std::int64_t PageNumber(const std::string& value) {
  std::int64_t page = 0;
  bool valid = !value.empty() && value.size() <= 10;
  for (char c : value) valid = valid && c >= '0' && c <= '9';
  if (valid) page = std::stoll(value);
  if (!valid || page < 1 || page > 1000000000)
    throw ERefused("400 Bad Request", "Invalid page \"" + CleanText(value, 20) +
                                          "\": expected a page number from 1 to 1000000000");
  return page;
}

/// Appends the lines of text, each escaped; lines end at CR LF, LF or a lone CR.
void AppendEscapedLines(vcl::TStrings& lines, const std::string& text) {
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find_first_of("\r\n", start);
    lines.Add(WlEscapeHTML(text.substr(start, end - start)));
    if (end == std::string::npos) return;
    start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
  }
}

std::string PageLink(std::int64_t page, const char* label) {
  std::string link = "<A HREF=\"guestbook?page=";
  vcl::AppendInt(link, page);
  link += "\">";
  link += label;
  link += "</A>";
  return link;
}

}  // namespace

Guestbook::Guestbook(GuestbookSettings settings) : FSettings(std::move(settings)) {
  if (!FSettings.Clock)
    FSettings.Clock = [] { return static_cast<std::int64_t>(std::time(nullptr)); };
  try {
    FForm = std::make_unique<GuestbookForm>(FSettings.FormPath);
  } catch (const vcl::Exception& e) {
    Log(e.Message());
  }
  if (!FSettings.OpenStore)
    FSettings.OpenStore = [](const std::string& location,
                             int busyTimeoutMs) -> std::unique_ptr<GuestbookStore> {
      if (IsPostgresLocation(location))
        throw EStoreError("Guestbook database: this program is built without PostgreSQL",
                          "500 Internal Server Error");
      return std::make_unique<SqliteStore>(location, busyTimeoutMs);
    };
  if (FSettings.Chart) {
    // The current chart is remembered in the state folder (by default beside an SQLite
    // database), where every process of the server finds it.
    std::string state = FSettings.StateFolder;
    const auto slash = FSettings.DatabasePath.rfind('/');
    if (state.empty() && !IsPostgresLocation(FSettings.DatabasePath) && slash != std::string::npos)
      state = FSettings.DatabasePath.substr(0, slash + 1);
    FChart = std::make_unique<GuestbookChart>(state, FSettings.ChartRefreshSeconds);
  }
}

Guestbook::~Guestbook() = default;

bool Guestbook::Answer(TWlCGI& cgi) {
  try {
    cgi.SetCharset("UTF-8");
    if (!FForm) throw ERefused("500 Internal Server Error", "The guestbook is not available.");
    FForm->Reset();
    return Serve(cgi);
  } catch (const ERefused& e) {
    SendError(cgi, e.Status(), e.Message());
  } catch (const EStoreError& e) {
    Log(e.Message());
    FStore.reset();  // opened again by the next request, which a passing fault may spare
    const bool post = cgi.IsFormPost();
    std::string text = e.Kind() == EStoreError::Busy
                           ? "The guestbook is busy; please try again in a moment."
                       : e.Kind() == EStoreError::Unreachable
                           ? "The guestbook's database cannot be reached; please try again in a "
                             "moment."
                       : e.Kind() == EStoreError::ReadOnly
                           ? "The guestbook can be read but not signed at the moment."
                       : e.Status().starts_with("507") ? "The guestbook has no room left."
                                                       : "The guestbook is not available.";
    if (post) text += " Your entry was not stored.";
    SendError(cgi, e.Status(), text);
  } catch (const vcl::EInOutError& e) {
    Log(e.Message());
    // A refused request body; when the header has gone out the visitor has gone too.
    if (!cgi.HeaderSent()) SendError(cgi, "400 Bad Request", "Request refused: " + e.Message());
  } catch (const vcl::Exception& e) {
    Log(e.Message());
    if (!cgi.HeaderSent())
      SendError(cgi, "500 Internal Server Error", "The guestbook is not available.");
  }
  return false;
}

bool Guestbook::Serve(TWlCGI& cgi) {
  const std::string method = cgi.GetVariable("REQUEST_METHOD").value_or("GET");
  if (method == "GET" || method == "HEAD")
    return SendEntries(cgi, PageNumber(cgi.FormVar("page", "1")), "");
  if (method != "POST")
    throw ERefused("405 Method Not Allowed",
                   "Method " + method.substr(0, 20) + " is not allowed: use GET or POST");
  if (!cgi.IsFormPost())
    throw ERefused("415 Unsupported Media Type",
                   "Only form data (application/x-www-form-urlencoded) can be posted");
  std::string name = CleanText(cgi.FormVar("name", ""), MaxNameLength);
  std::string message = CleanText(cgi.FormVar("message", ""), MaxMessageLength);
  if (name.empty() && message.empty())
    throw ERefused("400 Bad Request", "Nothing to sign: the name and the message are both empty.");
  // A value that shows nothing (blanks, line ends, zero-width or direction characters) is
  // no value: such a name signs as Anonymous, and an entry with nothing to show is refused.
  if (!HasVisibleText(name)) name.clear();
  if (!HasVisibleText(message)) message.clear();
  if (name.empty() && message.empty())
    throw ERefused("400 Bad Request",
                   "Nothing to sign: the name and the message hold only spaces, line breaks or "
                   "invisible characters.");
  Store().Add(name, message, FSettings.Clock());
  return SendEntries(cgi, 1, WlEscapeHTML(name));
}

GuestbookStore& Guestbook::Store() {
  if (!FStore) {
    if (FSettings.DatabasePath.empty())
      throw vcl::Exception(
          "no database: set WL_GUESTBOOK_DB to an SQLite file or a postgresql:// address, or "
          "WL_GUESTBOOK_DATA to the folder for its SQLite database");
    FStore = FSettings.OpenStore(FSettings.DatabasePath, FSettings.BusyTimeoutMs);
  }
  return *FStore;
}

bool Guestbook::SendEntries(TWlCGI& cgi, std::int64_t page, const std::string& escapedName) {
  const EntryPage entries = Store().Page(page);
  if (entries.Entries.empty() && page > 1)
    throw ERefused("404 Not Found", "There is no page " + std::to_string(page) +
                                        " of entries: the guestbook has fewer.");
  if (!entries.Entries.empty()) {
    vcl::TStringList lines;
    for (const Entry& entry : entries.Entries) {
      if (lines.Count() > 0) lines.Add("");
      lines.Add("<B>" + (entry.Name.empty() ? std::string("Anonymous") : WlEscapeHTML(entry.Name)) +
                "</B> wrote:");
      if (!entry.Message.empty()) AppendEscapedLines(lines, entry.Message);
    }
    std::string navigation;
    if (page > 1) navigation = PageLink(page - 1, "Newer entries");
    if (entries.HasOlder) {
      if (!navigation.empty()) navigation += " | ";
      navigation += PageLink(page + 1, "Older entries");
    }
    if (!navigation.empty()) {
      lines.Add("");
      lines.Add(navigation);
    }
    FForm->ShowEntries(lines);
  }
  FForm->SetName(escapedName);
  ShowChart(cgi, page == 1 ? &entries : nullptr);
  cgi.Send(FForm->Put());
  return true;
}

void Guestbook::ShowChart(TWlCGI& cgi, const EntryPage* firstPage) {
  if (!FChart) return;
  std::string folder = FSettings.ChartFolder, address = FSettings.ChartAddress;
  if (folder.empty()) {
    const std::string root = cgi.GetVariable("DOCUMENT_ROOT").value_or("");
    if (root.empty()) return;
    folder = root + "/images/guestbook/";
    address = "/images/guestbook/";
  }
  try {
    // The first page starts with the newest entry; from another page the database tells.
    const std::int64_t newestId =
        firstPage ? (firstPage->Entries.empty() ? 0 : firstPage->Entries.front().Id)
                  : Store().NewestId();
    FForm->ShowChart(FChart->Address(Store(), newestId, folder, address, FSettings.Clock()));
  } catch (const vcl::Exception& e) {
    Log("the chart of entries per day is left out: " + e.Message());
  }
}

void Guestbook::Idle() {
  if (FStore) FStore->Idle();
}

}  // namespace guestbook
