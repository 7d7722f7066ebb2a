// WlCustomText: the behaviour of the text element.
//
// A text element writes its lines as they stand (they may hold markup), each followed by
// "<br>" when AutoLineBreak is on. The lines are wrapped in a FONT tag made from the
// element's font, or, when the page is written with an optimizer that uses style sheets,
// written bare while the element's CSS class goes to the enclosing cell. When the
// hyperlink has an address, the anchor encloses everything the element wrote.
#pragma once

#include <memory>
#include <string>

#include "webloom/content/WlLink.h"
#include "webloom/core/WlVisibleComponent.h"
#include "webloom/style/WlFont.h"
#include "webloom/vcl/Strings.h"

namespace webloom {

/// Text behaviour: lines, font, line breaks, hyperlink, output and script list.
/// The element owns its lines, font and hyperlink; setters copy the given object's
/// settings into the owned one and never take the caller's object over.
class TWlCustomText : public TWlVisibleComponent {
 public:
  /// The class's name in stored forms and messages.
  static constexpr const char* kClassName = "TWlCustomText";
  /// The published properties, the base class's first; the table is in the source.
  static const vcl::TPropList& Properties();

  TWlCustomText();

  /// The owned font; every change of it redraws the element in the designer.
  TWlFont& GetFont() { return FFont; }
  const TWlFont& GetFont() const { return FFont; }
  /// Copies faces, size, colour and style flags of font into the owned font, then asks
  /// for a redraw. The caller keeps its font; it is not hooked to the element.
  void SetFont(const TWlFont& font);
  /// The URL of HyperLink.
  const std::string& getLink() const { return FHyperLink.URL(); }
  /// Stores the value as the URL of HyperLink, then asks for a redraw.
  void SetLink(std::string url);
  /// The owned link that wraps the element's HTML when its URL is set.
  TWlLink& HyperLink() { return FHyperLink; }
  const TWlLink& HyperLink() const { return FHyperLink; }
  /// Copies the settings of link into the owned link.
  void SetHyperLink(const TWlLink& link) { FHyperLink.Assign(link); }

  /// The owned text lines themselves.
  vcl::TStrings& readText() { return FText; }
  const vcl::TStrings& readText() const { return FText; }

  /// The hyperlink's scripts, in a new list the caller owns.
  std::unique_ptr<TWlJavascriptlist> ScriptList() override;
  /// The element's HTML. In style-sheet mode also sets CSSClass from the optimizer.
  void putTo(std::string& out, TWlCustomOptimizer* optimizer) override;

 protected:
  /// Whether "<br>" follows every line, the last one included.
  bool AutoLineBreak() const { return FAutoLineBreak; }
  void SetAutoLineBreak(bool value) { FAutoLineBreak = value; }
  /// Copies lines into the text lines, then asks for a redraw.
  void WriteText(const vcl::TStrings& lines);

 private:
  vcl::TStringList FText;
  TWlFont FFont;
  bool FAutoLineBreak = false;
  TWlLink FHyperLink{this};
};

}  // namespace webloom
