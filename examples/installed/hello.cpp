// hello: a CGI program built outside the source tree against the installed package
// (tests/package/InstallTest.cmake builds it with CMake and with pkg-config).
#include "webloom/content/WlText.h"
#include "webloom/core/WlPage.h"
#include "webloom/server/WlCGI.h"
#include "webloom/text/WlMiscTools.h"
#include "webloom/vcl/Form.h"

using namespace webloom;

int main() {
  TWlCGI cgi;
  vcl::TForm form;
  auto* page = vcl::Create<TWlPage>(&form);
  page->SetParent(&form);
  page->SetBounds(0, 0, 220, 50);
  page->SetPageTitle("Hello");
  auto* text = vcl::Create<TWlText>(&form);
  text->SetBounds(20, 20, 200, 30);
  text->SetParent(page);
  text->WriteText(vcl::TStringList({"Hello, " + WlEscapeHTML(cgi.FormVar("name", "World"))}));
  cgi.Send(page->put(nullptr));
}
