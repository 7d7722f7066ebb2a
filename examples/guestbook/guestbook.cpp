// guestbook: a CGI program that shows the entry a visitor has just signed.
//
// The page is designed in guestbook.wlf, which the program loads from its own folder at
// start-up. It reads the form variables "name" and "message" (query string or form POST),
// shows the entry in the text LastEntry and keeps the name in the field NameField, every
// submitted value escaped with WlEscapeHTML and cut to a bounded length, and sends the
// page. Nothing is kept between requests. A refused request is answered with status 400;
// a form that cannot be loaded with status 500, its details going to standard error (the
// server's log) rather than to the visitor.
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <memory>
#include <string>

#include "webloom/classes/WlClassList.h"
#include "webloom/content/WlText.h"
#include "webloom/core/WlPage.h"
#include "webloom/forms/WlTextInputField.h"
#include "webloom/server/WlCGI.h"
#include "webloom/text/WlMiscTools.h"
#include "webloom/vcl/Exception.h"
#include "webloom/vcl/Form.h"
#include "webloom/vcl/FormReader.h"

using namespace webloom;

namespace {

/// Submitted values longer than these are cut before they are shown.
constexpr std::size_t MaxNameLength = 60;
constexpr std::size_t MaxMessageLength = 2000;

/// The folder holding the running program, with a trailing "/"; "./" when unknown.
std::string ProgramFolder() {
  char path[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return "./";
  const std::string program(path, static_cast<std::size_t>(length));
  return program.substr(0, program.rfind('/') + 1);
}

/// The component of the form called name, which must be a T (called className).
template <class T>
T& Find(const vcl::TForm& form, const std::string& name, const char* className) {
  auto* component = dynamic_cast<T*>(form.FindComponent(name));
  if (!component)
    throw vcl::Exception("guestbook.wlf has no " + std::string(className) + " named " + name);
  return *component;
}

/// Appends the lines of text, each escaped; lines end at CR LF, LF or a lone CR.
void AppendEscapedLines(vcl::TStrings& lines, const std::string& text) {
  std::string line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' || text[i] == '\n') {
      lines.Add(WlEscapeHTML(line));
      line.clear();
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      line += text[i];
    }
  }
  lines.Add(WlEscapeHTML(line));
}

/// The guestbook page as designed, loaded from its form file.
class GuestbookPage {
 public:
  explicit GuestbookPage(const std::string& formPath)
      : FForm(vcl::LoadForm(formPath, WlClassList())),
        FPage(Find<TWlPage>(*FForm, "Page", "TWlPage")),
        FLastEntry(Find<TWlText>(*FForm, "LastEntry", "TWlText")),
        FNameField(Find<TWlTextInputField>(*FForm, "NameField", "TWlTextInputField")) {}

  /// Shows the entry, unless both values are empty (then the designed text stays).
  void ShowEntry(const std::string& name, const std::string& message) {
    if (name.empty() && message.empty()) return;
    const std::string shownName = WlEscapeHTML(name.substr(0, MaxNameLength));
    vcl::TStringList lines(
        {"<B>" + (shownName.empty() ? std::string("Anonymous") : shownName) + "</B> wrote:"});
    if (!message.empty()) AppendEscapedLines(lines, message.substr(0, MaxMessageLength));
    FLastEntry.WriteText(lines);
    FNameField.SetValue(shownName);
  }

  std::string Put() { return FPage.put(nullptr); }

 private:
  std::unique_ptr<vcl::TForm> FForm;
  TWlPage& FPage;
  TWlText& FLastEntry;
  TWlTextInputField& FNameField;
};

/// Sends a short page with an error status; the text is escaped here.
void SendError(TWlCGI& cgi, const char* status, const std::string& text) {
  try {
    std::fputs(status, stdout);
    cgi.Send("<HTML><BODY>" + WlEscapeHTML(text) + "</BODY></HTML>");
  } catch (const vcl::Exception&) {
    // The server has gone; there is nobody left to tell.
  }
}

}  // namespace

int main() {
  TWlCGI cgi;
  std::unique_ptr<GuestbookPage> page;
  try {
    page = std::make_unique<GuestbookPage>(ProgramFolder() + "guestbook.wlf");
  } catch (const vcl::Exception& e) {
    std::fprintf(stderr, "guestbook: %s\n", e.Message().c_str());
    SendError(cgi, "Status: 500 Internal Server Error\r\n", "The guestbook is not available.");
    return 1;
  }
  try {
    page->ShowEntry(cgi.FormVar("name", ""), cgi.FormVar("message", ""));
  } catch (const vcl::Exception& e) {
    std::fprintf(stderr, "guestbook: %s\n", e.Message().c_str());
    SendError(cgi, "Status: 400 Bad Request\r\n", "Request refused: " + e.Message());
    return 1;
  }
  try {
    cgi.Send(page->Put());
  } catch (const vcl::Exception& e) {
    std::fprintf(stderr, "guestbook: %s\n", e.Message().c_str());
    return 1;
  }
  return 0;
}
