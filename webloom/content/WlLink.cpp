// WlLink: one hyperlink of a page element, with its target and three script events.
#include "webloom/content/WlLink.h"

#include "webloom/vcl/Properties.h"

namespace webloom {

// The three invokers are initialised from FOwningComponent, which works because that field is
// declared before them and so is set first.
TWlLink::TWlLink(vcl::TComponent* owningComponent) : FOwningComponent(owningComponent) {}

std::unique_ptr<TWlJavascriptlist> TWlLink::ScriptList() const {
  auto list = std::make_unique<TWlJavascriptlist>();
  // The order is mouse-over, then mouse-out, then click.
  list->AddScript(FJSOnMouseOver.getScript());
  list->AddScript(FJSOnMouseOut.getScript());
  list->AddScript(FJSOnClick.getScript());
  return list;
}

void TWlLink::AppendHREF(std::string& html) const {
  html += "HREF=\"";
  html += FURL;
  html += "\" ";
  // The blanks between the event attributes are written whether or not an invoker appends
  // anything. With an empty URL the result still begins with HREF="".
  FJSOnMouseOver.AppendEventCall(html, "onMouseOver");
  html += ' ';
  FJSOnMouseOut.AppendEventCall(html, "onMouseOut");
  html += ' ';
  FJSOnClick.AppendEventCall(html, "onClick");
  if (!FTarget.empty()) {
    html += " target=\"";
    html += FTarget;
    html += '"';
  }
}

std::string TWlLink::CreateHREF() const {
  std::string html;
  AppendHREF(html);
  return html;
}

std::string TWlLink::CreateLinkedText(const std::string& text, const std::string& colour) const {
  // With an empty URL the text comes back unchanged, and no font tag is added even when a colour
  // is given.
  if (FURL.empty()) return text;
  std::string html;
  AppendLinkStart(html, colour);
  html += text;
  AppendLinkEnd(html, colour);
  return html;
}

void TWlLink::AppendLinkStart(std::string& html, const std::string& colour) const {
  if (FURL.empty()) return;
  html += "<A ";
  AppendHREF(html);
  // An empty colour closes the anchor tag at once. Otherwise "<font color=#", the colour and ">"
  // follow inside the anchor.
  if (colour.empty()) {
    html += '>';
  } else {
    html += "><font color=#";
    html += colour;
    html += '>';
  }
}

void TWlLink::AppendLinkEnd(std::string& html, const std::string& colour) const {
  if (FURL.empty()) return;
  // The caller must pass the colour it gave AppendLinkStart; a different emptiness leaves a font
  // tag open or closes one that was never opened.
  html += colour.empty() ? "</A>" : "</font></A>";
}

void TWlLink::Assign(const vcl::TPersistent& source) {
  if (auto* other = dynamic_cast<const TWlLink*>(&source)) {
    if (other == this) return;
    FTarget = other->FTarget;
    FURL = other->FURL;
    FJSOnMouseOver.Assign(other->FJSOnMouseOver);
    FJSOnMouseOut.Assign(other->FJSOnMouseOut);
    FJSOnClick.Assign(other->FJSOnClick);
    return;
  }
  // Sources that are not links go to the base class's Assign.
  vcl::TPersistent::Assign(source);
}

const vcl::TPropList& TWlLink::Properties() {
  using P = vcl::TPublished<TWlLink>;
  using C = TWlLink;
  // A single invoker table is shared by all three event properties.
  const vcl::TPropList& invoker = TWlScriptInvoker::Properties();
  static const vcl::TPropList list(
      TWlLink::kClassName, nullptr,
      {P::Object("JSOnMouseOver", &C::FJSOnMouseOver, invoker),
       P::Object("JSOnMouseOut", &C::FJSOnMouseOut, invoker),
       P::Object("JSOnClick", &C::FJSOnClick, invoker),
       P::String("Target", &C::Target, &C::SetTarget), P::String("URL", &C::URL, &C::SetURL)});
  return list;
}

}  // namespace webloom
