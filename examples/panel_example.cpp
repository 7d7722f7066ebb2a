// panel_example: lays out a panel with a text-like element and a picture-like element
// and prints the HTML table that reproduces the design.
#include <cstdio>
#include <string>

#include "webloom/core/WlPanel.h"
#include "webloom/vcl/Form.h"

namespace {

/// An element that writes a fixed piece of HTML.
class Fixed : public webloom::TWlVisibleComponent {
 public:
  explicit Fixed(std::string html) : FHtml(std::move(html)) {}
  void putTo(std::string& out, webloom::TWlCustomOptimizer*) override {
    PutFramed(out, [&](std::string& out) { out += FHtml; });
  }

 private:
  std::string FHtml;
};

}  // namespace

int main() {
  vcl::TForm form;
  auto* panel = vcl::Create<webloom::TWlPanel>(&form);
  panel->SetParent(&form);
  panel->SetBounds(1, 1, 200, 100);

  auto* text = vcl::Create<Fixed>(&form, "Hi");
  text->SetParent(panel);
  text->SetBounds(10, 10, 80, 20);

  auto* image = vcl::Create<Fixed>(&form, "<IMG SRC=\"a.gif\">");
  image->SetParent(panel);
  image->SetBounds(100, 10, 50, 60);
  image->SetBackGroundColor(vcl::clRed);
  image->SetAlign(webloom::taCenter);

  const std::string html = panel->put(nullptr);
  std::fwrite(html.data(), 1, html.size(), stdout);
  std::fputc('\n', stdout);
  return std::fflush(stdout) == 0 ? 0 : 1;
}
