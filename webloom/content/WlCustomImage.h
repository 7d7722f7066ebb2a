// WlCustomImage: the behaviour of the image element.
//
// An image shows a picture by its address, optionally scaled to its designer size, with
// the script events onAbort and onLoad. Without areas it is written as an IMG tag, inside
// an anchor when its hyperlink has an address. With image-map areas as children it is
// written as a MAP of those areas followed by an IMG tag that uses the map; the image's
// own hyperlink is then not written. Only areas may be placed on an image.
#pragma once

#include <memory>
#include <string>

#include "webloom/content/WlLink.h"
#include "webloom/core/WlVisibleComponent.h"
#include "webloom/scripts/WlScriptInvoker.h"

namespace webloom {

/// Image behaviour: events, hyperlink, output, insertion rule and script list.
/// The image owns its invokers and hyperlink; setters copy the given object's settings.
class TWlCustomImage : public TWlVisibleComponent {
 public:
  /// The class's name in stored forms and messages.
  static constexpr const char* kClassName = "TWlCustomImage";
  /// The published properties, the base class's first; the table is in the source.
  static const vcl::TPropList& Properties();

  TWlCustomImage() = default;

  TWlScriptInvoker& JSOnAbort() { return FJSOnAbort; }
  const TWlScriptInvoker& JSOnAbort() const { return FJSOnAbort; }
  TWlScriptInvoker& JSOnLoad() { return FJSOnLoad; }
  const TWlScriptInvoker& JSOnLoad() const { return FJSOnLoad; }
  void SetJSOnAbort(const TWlScriptInvoker& invoker) { FJSOnAbort.Assign(invoker); }
  void SetJSOnLoad(const TWlScriptInvoker& invoker) { FJSOnLoad.Assign(invoker); }

  /// Address of the picture, written as the SRC value unchanged.
  const std::string& ImagePath() const { return FImagePath; }
  void SetImagePath(std::string path) { FImagePath = std::move(path); }
  /// The URL of Hyperlink.
  const std::string& getLink() const { return FHyperlink.URL(); }
  void setLink(std::string url) { FHyperlink.SetURL(std::move(url)); }
  /// Whether the designer size is written as WIDTH and HEIGHT.
  bool Stretch() const { return FStretch; }
  /// Stores the value, then asks for a redraw.
  void setStretch(bool value);
  /// The owned link, written around the image when it has no areas.
  TWlLink& Hyperlink() { return FHyperlink; }
  const TWlLink& Hyperlink() const { return FHyperlink; }
  void SetHyperlink(const TWlLink& link) { FHyperlink.Assign(link); }

  /// JSOnLoad, JSOnAbort, the hyperlink's scripts, then those of every area in child
  /// order, in a new list the caller owns.
  std::unique_ptr<TWlJavascriptlist> ScriptList() override;
  /// The image's HTML; the optimizer is not used.
  void putTo(std::string& out, TWlCustomOptimizer* optimizer) override;
  /// Accepts image-map areas and refuses everything else with
  /// "Only imagemaps can be put on images".
  void validateInsert(vcl::TComponent* component) override;

 private:
  /// "<IMG SRC=\"path\" ", the stretch size, " ", the event attributes.
  void AppendImageTagStart(std::string& html) const;
  void AppendMap(std::string& html, const std::string& mapName) const;

  TWlLink FHyperlink{this};
  std::string FImagePath;
  bool FStretch = false;
  TWlScriptInvoker FJSOnAbort{this};
  TWlScriptInvoker FJSOnLoad{this};
};

}  // namespace webloom
