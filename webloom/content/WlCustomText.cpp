// WlCustomText: the behaviour of the text element.
#include "webloom/content/WlCustomText.h"

#include "webloom/style/WlOptimizer.h"
#include "webloom/text/WlMiscTools.h"
#include "webloom/vcl/Properties.h"

namespace webloom {

// Keeps the current position and gives the element its default size of 70 by 20 pixels.
TWlCustomText::TWlCustomText() {
  SetBounds(Left(), Top(), 70, 20);
  // Every change of the font redraws the element.
  FFont.OnChanged = [this](vcl::TObject* sender) { updateSelf(sender); };
  invalidate();
  // Font defaults: primary face ARIAL, fallback SYSTEM, size 2, black; line breaks are on by
  // default.
  FFont.SetPrimaryFont("ARIAL");
  FFont.SetSecondaryFonts("SYSTEM");
  FFont.SetFontSize(2);
  FFont.SetColor(vcl::clBlack);
  FAutoLineBreak = true;
}

void TWlCustomText::SetFont(const TWlFont& font) {
  if (&font != &FFont) FFont.CopyProperties(font);
  // The hook is installed again after copying, so the owned font keeps redrawing this element
  // whatever CopyProperties did with its handler.
  FFont.OnChanged = [this](vcl::TObject* sender) { updateSelf(sender); };
  invalidate();
}

void TWlCustomText::SetLink(std::string url) {
  FHyperLink.SetURL(std::move(url));
  invalidate();
}

void TWlCustomText::WriteText(const vcl::TStrings& lines) {
  FText.Assign(lines);
  invalidate();
}

std::unique_ptr<TWlJavascriptlist> TWlCustomText::ScriptList() {
  // The base class's scripts come first and the hyperlink's three scripts are appended after them.
  std::unique_ptr<TWlJavascriptlist> list = TWlVisibleComponent::ScriptList();
  list->AddList(*FHyperLink.ScriptList());
  return list;
}

void TWlCustomText::putTo(std::string& html, TWlCustomOptimizer* optimizer) {
  // Not PutFramed: the anchor encloses the snippets too. The font colour inside the
  // anchor keeps linked text in its own colour.
  ActivateBeforePutEvent();
  // The same colour string goes to both link halves, so the font tag opened inside the anchor is
  // the one closed before "</A>"; with an empty URL both halves append nothing.
  const std::string linkColour = WlMakeWebColor(FFont.Color());
  FHyperLink.AppendLinkStart(html, linkColour);
  WlAppendStringList(html, GetHTMLBefore());
  // A null optimizer, or one without style sheets, selects the FONT tag path; otherwise no FONT
  // tag is written and CSSClass is built from the font, background colour and alignment.
  const bool styled = optimizer && optimizer->getUseCSS();
  if (styled)
    CSSClass = optimizer->getClassName(FFont, GetBackGroundColor(), Align());
  else
    FFont.AppendHTMLTextStart(html);
  for (const std::string& line : readText().Lines()) {
    html += line;
    // Lines "a" and "b" give "a<br>b<br>" with AutoLineBreak on and "ab" with it off, with no
    // separator between them.
    if (FAutoLineBreak) html += "<br>";
  }
  if (!styled) FFont.AppendHTMLTextEnd(html);
  WlAppendStringList(html, GetHTMLInside());
  WlAppendStringList(html, GetHTMLAfter());
  FHyperLink.AppendLinkEnd(html, linkColour);
  ActivateAfterPutEvent();
}

const vcl::TPropList& TWlCustomText::Properties() {
  using P = vcl::TPublished<TWlCustomText>;
  using C = TWlCustomText;
  // Built once on the first call; later calls return the same table.
  static const vcl::TPropList list(TWlCustomText::kClassName, &TWlVisibleComponent::Properties(),
                                   {P::Enumeration("Align", &C::Align, &C::SetAlign,
                                                   {"taCenter", "taLeft", "taRight", "taNone"}),
                                    P::Object("Font", &C::FFont, TWlFont::Properties()),
                                    P::String("Link", &C::getLink, &C::SetLink),
                                    P::Object("HyperLink", &C::FHyperLink, TWlLink::Properties())});
  return list;
}

}  // namespace webloom
