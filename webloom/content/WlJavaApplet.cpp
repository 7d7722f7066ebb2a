// WlJavaApplet: a Java applet on the page.
#include "webloom/content/WlJavaApplet.h"

#include "webloom/text/WlMiscTools.h"
#include "webloom/vcl/Graphics.h"
#include "webloom/vcl/Properties.h"
#include "webloom/vcl/StrUtils.h"

namespace webloom {

TWlJavaApplet::TWlJavaApplet() {
  SetBounds(Left(), Top(), 200, 200);
  SetContainer(false);
  SetBackGroundColor(vcl::clSilver);
}

void TWlJavaApplet::putTo(std::string& out, TWlCustomOptimizer*) {
  PutFramed(out, [this](std::string& html) {
    html += "<APPLET CODE=\"";
    html += FCode;
    html += "\" CODEBASE=\"";
    html += FCodeBase;
    html += "\" NAME=\"";
    html += FInstanceName;
    html += "\" HEIGHT=";
    vcl::AppendInt(html, Height());
    html += " WIDTH=";
    vcl::AppendInt(html, Width());
    html += '>';
    WlAppendStringList(html, GetHTMLInside());
    for (const std::string& line : FParameters.Lines()) {
      // Fresh name and value per line: a line without "=" leaves them untouched and is
      // skipped, so nothing of an earlier line is ever repeated.
      if (line.find('=') == std::string::npos) continue;
      std::string name, value;
      WlExtractHiddenValues(line, name, value);
      html += "<PARAM NAME=\"";
      html += name;
      html += "\" VALUE=\"";
      html += value;
      html += "\">";
    }
    html += "</APPLET>";
  });
}

const vcl::TPropList& TWlJavaApplet::Properties() {
  using P = vcl::TPublished<TWlJavaApplet>;
  using C = TWlJavaApplet;
  static const vcl::TPropList list(
      TWlJavaApplet::kClassName, &TWlVisibleComponent::Properties(),
      {P::Strings("Parameters", &C::FParameters, &C::SetParamValues),
       P::String("Code", &C::Code, &C::SetCode),
       P::String("CodeBase", &C::CodeBase, &C::SetCodeBase),
       P::String("InstanceName", &C::InstanceName, &C::SetInstanceName)});
  return list;
}

namespace WlJavaApplet {
void Register() { vcl::RegisterComponents(Registration); }
}  // namespace WlJavaApplet

}  // namespace webloom
