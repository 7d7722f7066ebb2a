// WlLink: one hyperlink of a page element, with its target and three script events.
//
// A link is a nested object of the element that owns it (text, image, image-map area).
// It writes the attributes of an anchor (CreateHREF) and a whole anchor around a text
// (CreateLinkedText). An empty URL means there is no link: CreateLinkedText then returns
// the text unchanged. Nothing is escaped; URL and Target are written as stored.
#pragma once

#include <memory>
#include <string>

#include "webloom/scripts/WlJavascriptList.h"
#include "webloom/scripts/WlScriptInvoker.h"
#include "webloom/vcl/Component.h"
#include "webloom/vcl/Persistent.h"

namespace webloom {

/// A hyperlink: address, target frame and the events onMouseOver, onMouseOut, onClick.
/// The link owns its three invokers; setters copy the settings of a given invoker or link
/// into the owned objects and never take over the caller's object.
class TWlLink : public vcl::TPersistent {
 public:
  /// The class's name in stored forms and messages.
  static constexpr const char* kClassName = "TWlLink";
  /// The published properties, the base class's first; the table is in the source.
  static const vcl::TPropList& Properties();

  /// owningComponent is the element that owns the link; its invokers report to it.
  explicit TWlLink(vcl::TComponent* owningComponent);

  TWlScriptInvoker& JSOnMouseOver() { return FJSOnMouseOver; }
  const TWlScriptInvoker& JSOnMouseOver() const { return FJSOnMouseOver; }
  TWlScriptInvoker& JSOnMouseOut() { return FJSOnMouseOut; }
  const TWlScriptInvoker& JSOnMouseOut() const { return FJSOnMouseOut; }
  TWlScriptInvoker& JSOnClick() { return FJSOnClick; }
  const TWlScriptInvoker& JSOnClick() const { return FJSOnClick; }
  /// Copy the script and parameter lines of invoker into the owned invoker.
  void SetJSOnMouseOver(const TWlScriptInvoker& invoker) { FJSOnMouseOver.Assign(invoker); }
  void SetJSOnMouseOut(const TWlScriptInvoker& invoker) { FJSOnMouseOut.Assign(invoker); }
  void SetJSOnClick(const TWlScriptInvoker& invoker) { FJSOnClick.Assign(invoker); }

  /// Name of the frame or window the link opens in; empty means none.
  const std::string& Target() const { return FTarget; }
  void SetTarget(std::string target) { FTarget = std::move(target); }
  /// The address; empty means that there is no link.
  const std::string& URL() const { return FURL; }
  void SetURL(std::string url) { FURL = std::move(url); }
  vcl::TComponent* OwningComponent() const { return FOwningComponent; }

  /// The scripts of JSOnMouseOver, JSOnMouseOut and JSOnClick, in a new list the caller
  /// owns.
  std::unique_ptr<TWlJavascriptlist> ScriptList() const;
  /// The anchor attributes: HREF="URL" , the three event attributes separated by blanks,
  /// and target="Target" when a target is set. Written also when URL is empty.
  std::string CreateHREF() const;
  /// text inside <A ...>...</A>, with <font color=#colour> inside the anchor when colour
  /// (six hexadecimal digits) is not empty; text unchanged when URL is empty.
  std::string CreateLinkedText(const std::string& text, const std::string& colour) const;
  /// CreateLinkedText in two halves for a text appended in between: the opening anchor
  /// (and font) tags, then the closing ones. Both append nothing when URL is empty.
  void AppendLinkStart(std::string& html, const std::string& colour) const;
  void AppendLinkEnd(std::string& html, const std::string& colour) const;

  /// Copies URL, Target and the settings of the three invokers of another link; the
  /// owned invokers stay those of this link.
  void Assign(const vcl::TPersistent& source) override;

 private:
  void AppendHREF(std::string& html) const;

  vcl::TComponent* FOwningComponent;  // a reference, not owned: it owns this link
  std::string FTarget;
  std::string FURL;
  TWlScriptInvoker FJSOnMouseOver{FOwningComponent};
  TWlScriptInvoker FJSOnMouseOut{FOwningComponent};
  TWlScriptInvoker FJSOnClick{FOwningComponent};
};

}  // namespace webloom
