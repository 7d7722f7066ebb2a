// cgi_example: a CGI program that greets its visitor.
//
// It builds its page in code (a page, a panel with a text, and a script that the page
// calls when it loads), reads the form variables "name" and "colour" from the query
// string or a form POST, and sends the page. An OnBeforePut handler sets the page title
// from the visitor's name at the moment the page is written. Submitted values are
// escaped with WlEscapeHTML before they are placed into the page.
#include <cstdio>
#include <string>

#include "webloom/content/WlText.h"
#include "webloom/core/WlPage.h"
#include "webloom/core/WlPanel.h"
#include "webloom/scripts/WlJavascript.h"
#include "webloom/server/WlCGI.h"
#include "webloom/text/WlMiscTools.h"
#include "webloom/vcl/Exception.h"
#include "webloom/vcl/Form.h"

using namespace webloom;

namespace {

/// The greeting page of one request.
class GreetingForm {
 public:
  GreetingForm() {
    page = vcl::Create<TWlPage>(&form);
    page->SetParent(&form);
    page->SetBounds(0, 0, 400, 200);

    auto* script = vcl::Create<TWlJavascript>(&form);
    script->script().Add("function welcome(who) {");
    script->script().Add("  window.status = 'Welcome, ' + who;");
    script->script().Add("}");
    page->JSOnLoad().setScript(script);
    page->JSOnLoad().getParameterlist().Add("document.title");

    auto* panel = vcl::Create<TWlPanel>(&form);
    panel->SetBounds(20, 20, 360, 100);
    panel->SetParent(page);
    panel->SetBackGroundColor(vcl::clSilver);

    greeting = vcl::Create<TWlText>(&form);
    greeting->SetBounds(10, 10, 300, 40);
    greeting->SetParent(panel);
  }

  vcl::TForm form;
  TWlPage* page;
  TWlText* greeting;
};

}  // namespace

int main() {
  TWlCGI cgi;
  try {
    GreetingForm greeting;
    const std::string name = WlEscapeHTML(cgi.FormVar("name", "World"));
    const std::string colour = cgi.FormVar("colour", "");

    greeting.greeting->WriteText(vcl::TStringList({"Hello, " + name + "!"}));
    if (colour == "red") greeting.greeting->GetFont().SetColor(vcl::clRed);
    // The title is set when the page is written, as a designer's handler would do it.
    greeting.page->OnBeforePut = [&](vcl::TObject*) {
      greeting.page->SetPageTitle("Greetings for " + name);
    };
    cgi.Send(greeting.page->put(nullptr));
  } catch (const vcl::Exception& e) {
    try {
      cgi.Send("<HTML><BODY>Request refused: " + WlEscapeHTML(e.Message()) + "</BODY></HTML>");
    } catch (const vcl::Exception&) {
    }
    std::fprintf(stderr, "cgi_example: %s\n", e.Message().c_str());
    return 1;
  }
  return 0;
}
