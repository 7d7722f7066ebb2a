// WlPage: the top-level container that writes one complete HTML 3.2 document.
#include "webloom/core/WlPage.h"

#include "webloom/style/WlOptimizer.h"
#include "webloom/text/WlMiscTools.h"
#include "webloom/vcl/Properties.h"

namespace webloom {

// The page starts at 500 x 300 on white; Width() becomes the table's WIDTH and, when no child
// reaches further, the far border of its column bands.
TWlPage::TWlPage() {
  SetBounds(0, 0, 500, 300);
  SetBackGroundColor(vcl::clWhite);
}

std::unique_ptr<TWlJavascriptlist> TWlPage::ScriptList() {
  std::unique_ptr<TWlJavascriptlist> list = TWlCustomContainer::ScriptList();
  list->AddScript(FJSOnLoad.getScript());
  list->AddScript(FJSOnUnload.getScript());
  return list;
}

void TWlPage::putTo(std::string& out, TWlCustomOptimizer* optimizer) {
  ActivateBeforePutEvent();
  // The head lists the scripts and style classes that writing the body used, so the body
  // is written first and the head goes in before it.
  const size_t bodyStart = out.size();
  WriteBody(out, optimizer);
  // The head is built in its own string and then inserted at bodyStart, so any text already in out
  // before this call stays ahead of the document.
  std::string head;
  WriteHead(head, optimizer);
  out.insert(bodyStart, head);
  ActivateAfterPutEvent();
}

void TWlPage::WriteBody(std::string& body, TWlCustomOptimizer* optimizer) {
  body += "<BODY BGCOLOR=\"#";
  WlAppendWebColor(body, GetBackGroundColor());
  body += "\" LINK=\"#";
  WlAppendWebColor(body, FLinkColor);
  body += "\" VLINK=\"";
  WlAppendWebColor(body, FVLinkColor);
  body += "\" TEXT=\"";
  WlAppendWebColor(body, FDefaultTextColor);
  body += '"';
  if (!FBackGroundImage.empty()) {
    body += " BACKGROUND=\"";
    body += FBackGroundImage;
    body += '"';
  }
  body += ' ';
  // A blank precedes each event call to part it from the attribute before it.
  FJSOnLoad.AppendEventCall(body, "onLoad");
  body += ' ';
  FJSOnUnload.AppendEventCall(body, "onUnload");
  body += '>';
  if (FCenterContents) body += "<center>";
  // The page's inside HTML, collapsed into one string, follows the TABLE tag; the closing HTML is
  // empty, so only </TABLE> ends the table, and CenterContents wraps just the table.
  AppendTable(body, WlCollapseStringList(GetHTMLInside()), "", optimizer);
  if (FCenterContents) body += "</center>";
  body += "</BODY></HTML>";
  // The HTML after lands past </HTML>, still within out.
  WlAppendStringList(body, GetHTMLAfter());
}

void TWlPage::WriteHead(std::string& head, TWlCustomOptimizer* optimizer) {
  // The HTML before comes first in the head, which puts it ahead of the doctype at bodyStart.
  WlAppendStringList(head, GetHTMLBefore());
  head += "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2//EN\"><HTML><HEAD><TITLE>";
  head += FPageTitle;
  head += "</TITLE>";
  for (const std::string& line : FMetatags.Lines()) {
    head += "<META ";
    head += line;
    head += '>';
  }
  head += "<META NAME=\"Generator\" CONTENT=\"Tarnwick WebLoom (C)\">";
  for (const std::string& line : FScripts.Lines()) {
    head += line;
    head += ' ';
  }
  // The script list is gathered again here, after the children's puts have run, and its Put text
  // goes straight into the head.
  head += ScriptList()->Put();
  // The style sheet is written only with an optimizer that uses CSS, and it reads the class
  // descriptions left after the body was written.
  if (optimizer && optimizer->getUseCSS()) {
    head += "<STYLE TYPE=\"text/css\" media=\"SCREEN\">";
    head += optimizer->getClassDescriptions();
    head += "</STYLE>";
  }
  head += "</HEAD>";
}

const vcl::TPropList& TWlPage::Properties() {
  using P = vcl::TPublished<TWlPage>;
  using C = TWlPage;
  const vcl::TPropList& invoker = TWlScriptInvoker::Properties();
  // Built once, on the first call; its base is TWlVisibleComponent's table, and both script
  // properties share the invoker table fetched above.
  static const vcl::TPropList list(
      TWlPage::kClassName, &TWlVisibleComponent::Properties(),
      {P::String("PageTitle", &C::PageTitle, &C::SetPageTitle),
       P::String("BackGroundImage", &C::BackGroundImage, &C::SetBackGroundImage),
       P::Strings("Scripts", &C::FScripts, &C::SetScripts),
       P::Color("LinkColor", &C::LinkColor, &C::SetLinkColor),
       P::Color("VLinkColor", &C::VLinkColor, &C::SetVLinkColor),
       P::Color("DefaultTextColor", &C::DefaultTextColor, &C::SetDefaultTextColor),
       P::Object("JSOnLoad", &C::FJSOnLoad, invoker),
       P::Object("JSOnUnload", &C::FJSOnUnload, invoker),
       P::Strings("Metatags", &C::FMetatags, &C::SetMetaTags),
       P::Boolean("CenterContents", &C::CenterContents, &C::SetCenterContents)});
  return list;
}

namespace WlPage {
void Register() { vcl::RegisterComponents(Registration); }
}  // namespace WlPage

}  // namespace webloom
