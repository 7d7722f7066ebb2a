// WlPage: the top-level container that writes one complete HTML 3.2 document.
//
// The page lays out its children like every container and wraps the table in the
// document: doctype, head (title, meta lines, generator, script lines, the collected
// script block, the style sheet) and body (colours, background, load/unload calls).
#pragma once

#include <memory>
#include <string>

#include "webloom/core/WlContainer.h"
#include "webloom/scripts/WlScriptInvoker.h"
#include "webloom/vcl/Palette.h"
#include "webloom/vcl/Strings.h"

namespace webloom {

/// The page document. Its own position plays no part in its output.
class TWlPage : public TWlCustomContainer {
 public:
  /// The class's name in stored forms and messages.
  static constexpr const char* kClassName = "TWlPage";
  /// The published properties, the base class's first; the table is in the source.
  static const vcl::TPropList& Properties();

  TWlPage();

  const std::string& PageTitle() const { return FPageTitle; }
  void SetPageTitle(const std::string& value) { FPageTitle = value; }
  const std::string& BackGroundImage() const { return FBackGroundImage; }
  void SetBackGroundImage(const std::string& value) { FBackGroundImage = value; }
  /// Lines written into the head as they are, each followed by one blank.
  vcl::TStrings& GetScripts() { return FScripts; }
  const vcl::TStrings& GetScripts() const { return FScripts; }
  void SetScripts(const vcl::TStrings& lines) { FScripts.Assign(lines); }
  /// One META element per line; the line supplies the attributes.
  vcl::TStrings& GetMetaTags() { return FMetatags; }
  const vcl::TStrings& GetMetaTags() const { return FMetatags; }
  void SetMetaTags(const vcl::TStrings& lines) { FMetatags.Assign(lines); }
  vcl::TColor LinkColor() const { return FLinkColor; }
  void SetLinkColor(vcl::TColor value) { FLinkColor = value; }
  vcl::TColor VLinkColor() const { return FVLinkColor; }
  void SetVLinkColor(vcl::TColor value) { FVLinkColor = value; }
  vcl::TColor DefaultTextColor() const { return FDefaultTextColor; }
  void SetDefaultTextColor(vcl::TColor value) { FDefaultTextColor = value; }
  /// Script called by the body's onLoad attribute.
  TWlScriptInvoker& JSOnLoad() { return FJSOnLoad; }
  const TWlScriptInvoker& JSOnLoad() const { return FJSOnLoad; }
  void SetJSOnLoad(const TWlScriptInvoker& value) { FJSOnLoad.Assign(value); }
  /// Script called by the body's onUnload attribute.
  TWlScriptInvoker& JSOnUnload() { return FJSOnUnload; }
  const TWlScriptInvoker& JSOnUnload() const { return FJSOnUnload; }
  void SetJSOnUnload(const TWlScriptInvoker& value) { FJSOnUnload.Assign(value); }
  bool CenterContents() const { return FCenterContents; }
  void SetCenterContents(bool value) { FCenterContents = value; }

  /// The children's scripts, then those of JSOnLoad and JSOnUnload.
  std::unique_ptr<TWlJavascriptlist> ScriptList() override;
  /// The whole document; the body is written first, so that the style sheet in the
  /// head lists every class the children asked for.
  void putTo(std::string& out, TWlCustomOptimizer* optimizer) override;

 protected:
  bool KeepsPositionInside() const override { return false; }

 private:
  void WriteBody(std::string& body, TWlCustomOptimizer* optimizer);
  void WriteHead(std::string& head, TWlCustomOptimizer* optimizer);

  std::string FPageTitle;
  std::string FBackGroundImage;
  vcl::TStringList FScripts;
  vcl::TStringList FMetatags;
  vcl::TColor FLinkColor = 0;
  vcl::TColor FVLinkColor = 0;
  vcl::TColor FDefaultTextColor = 0;
  TWlScriptInvoker FJSOnLoad{this};
  TWlScriptInvoker FJSOnUnload{this};
  bool FCenterContents = false;
};

namespace WlPage {
/// What the unit offers a designer: TWlPage on the palette page "WebLoom".
inline constexpr vcl::TRegistration Registration{"WebLoom", &vcl::ClassInfoOf<TWlPage>};
/// Puts TWlPage on the designer's palette; only a designer loading the package calls it.
void Register();
}  // namespace WlPage

}  // namespace webloom
