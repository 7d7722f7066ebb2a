// WlCustomImage: the behaviour of the image element.
#include "webloom/content/WlCustomImage.h"

#include "webloom/content/WlImageMap.h"
#include "webloom/text/WlMiscTools.h"
#include "webloom/vcl/Exception.h"
#include "webloom/vcl/Properties.h"
#include "webloom/vcl/StrUtils.h"

namespace webloom {

// Every change calls invalidate, so a designed image is repainted with or without its WIDTH and
// HEIGHT.
void TWlCustomImage::setStretch(bool value) {
  FStretch = value;
  invalidate();
}

// The list joins the base component's scripts, the onLoad and onAbort scripts, the hyperlink's
// scripts and those of each image map on the image. Other child controls add nothing.
std::unique_ptr<TWlJavascriptlist> TWlCustomImage::ScriptList() {
  std::unique_ptr<TWlJavascriptlist> list = TWlVisibleComponent::ScriptList();
  list->AddScript(FJSOnLoad.getScript());
  list->AddScript(FJSOnAbort.getScript());
  list->AddList(*FHyperlink.ScriptList());
  for (int i = 0; i < ControlCount(); ++i)
    if (auto* area = dynamic_cast<const TWlImageMap*>(Controls(i)))
      list->AddList(*area->ScriptList());
  return list;
}

// Writes the IMG tag without its closing '>', so callers can append BORDER, USEMAP and the inner
// HTML before closing it. With stretch set and a 100 by 50 image it writes WIDTH =100 HEIGHT =50
// before the event calls.
void TWlCustomImage::AppendImageTagStart(std::string& html) const {
  html += "<IMG SRC=\"";
  html += FImagePath;
  html += "\" ";
  if (FStretch) {
    html += "WIDTH =";
    vcl::AppendInt(html, Width());
    html += " HEIGHT =";
    vcl::AppendInt(html, Height());
    html += ' ';
  }
  html += ' ';
  FJSOnAbort.AppendEventCall(html, "onAbort");
  html += ' ';
  FJSOnLoad.AppendEventCall(html, "onLoad");
}

// Each image-map child becomes a rectangle given as left,top,right,bottom. For example, an area at
// left 10, top 20 with width 30 and height 40 gives COORDS="10,20,40,60". Children that are not
// image maps are skipped.
void TWlCustomImage::AppendMap(std::string& html, const std::string& mapName) const {
  html += "<MAP NAME=\"";
  html += mapName;
  html += "\">";
  for (int i = 0; i < ControlCount(); ++i) {
    const auto* area = dynamic_cast<const TWlImageMap*>(Controls(i));
    if (!area) continue;
    // Right and bottom edges in 64 bits: an area far out cannot overflow.
    html += "<AREA SHAPE=\"RECT\" COORDS=\"";
    vcl::AppendInt(html, area->Left());
    html += ',';
    vcl::AppendInt(html, area->Top());
    html += ',';
    vcl::AppendInt(html, static_cast<long long>(area->Left()) + area->Width());
    html += ',';
    vcl::AppendInt(html, static_cast<long long>(area->Top()) + area->Height());
    html += "\" ";
    html += area->HyperLink().CreateHREF();
    html += " ALT=\"";
    html += area->AltText();
    html += "\"> ";
  }
  html += "</MAP>";
}

// Without areas, the image tag is wrapped by the image's hyperlink. With areas, the map is written
// first and the IMG tag refers to it; the image's own hyperlink is not used, since each area
// writes its own link.
void TWlCustomImage::putTo(std::string& out, TWlCustomOptimizer*) {
  PutFramed(out, [this](std::string& html) {
    if (ControlCount() == 0) {
      std::string tag;
      AppendImageTagStart(tag);
      tag += " BORDER=0 ";
      WlAppendStringList(tag, GetHTMLInside());
      tag += '>';
      html += FHyperlink.CreateLinkedText(tag, "");
      return;
    }
    // With areas the image uses a map of its own, named anew for every output.
    const std::string mapName = WlGetUniqueID("MAP");
    AppendMap(html, mapName);
    AppendImageTagStart(html);
    html += " BORDER=0 USEMAP=\"#";
    html += mapName;
    html += "\" ";
    WlAppendStringList(html, GetHTMLInside());
    html += '>';
  });
}

// Any component that is not a TWlImageMap is refused by throwing. As an insertion check, this
// leaves the image as it was.
void TWlCustomImage::validateInsert(vcl::TComponent* component) {
  if (!dynamic_cast<TWlImageMap*>(component))
    throw vcl::Exception("Only imagemaps can be put on images");
}

const vcl::TPropList& TWlCustomImage::Properties() {
  using P = vcl::TPublished<TWlCustomImage>;
  using C = TWlCustomImage;
  // The static list is built on the first call. It chains to TWlVisibleComponent's list and adds
  // the two script invokers as object properties.
  static const vcl::TPropList list(
      TWlCustomImage::kClassName, &TWlVisibleComponent::Properties(),
      {P::Object("JSOnAbort", &C::FJSOnAbort, TWlScriptInvoker::Properties()),
       P::Object("JSOnLoad", &C::FJSOnLoad, TWlScriptInvoker::Properties())});
  return list;
}

}  // namespace webloom
