// WlCustomText: the behaviour of the text element.
#include "webloom/content/WlCustomText.h"

#include "webloom/style/WlOptimizer.h"
#include "webloom/text/WlMiscTools.h"
#include "webloom/vcl/Properties.h"

namespace webloom {

// Keeps the current position and sets a default size of 70 by 20. The font is installed, which
// hooks its OnChanged, before its defaults are written.
TWlCustomText::TWlCustomText() {
  SetBounds(Left(), Top(), 70, 20);
  FText = std::make_unique<vcl::TStringList>();
  InstallFont(std::make_unique<TWlFont>());
  FFont->SetPrimaryFont("ARIAL");
  FFont->SetSecondaryFonts("SYSTEM");
  FFont->SetFontSize(2);
  FFont->SetColor(vcl::clBlack);
  FAutoLineBreak = true;
  // The link is created last. ScriptList and put dereference FHyperLink without a check, so it
  // must exist for the object's whole life.
  FHyperLink = std::make_unique<TWlLink>(this);
}

// Teardown runs while the text, font and link still exist; only then are they released, in that
// order.
TWlCustomText::~TWlCustomText() {
  Teardown();
  FText.reset();
  FFont.reset();
  FHyperLink.reset();
}

// Takes ownership of the font and replaces the previous one. The OnChanged lambda captures this,
// which is sound because the font is owned here and released in the destructor.
void TWlCustomText::InstallFont(std::unique_ptr<TWlFont> font) {
  FFont = std::move(font);
  FFont->OnChanged = [this](vcl::TObject* sender) { updateSelf(sender); };
  invalidate();
}

// Copies eight fields into the owned font instead of adopting the argument, so FFont keeps its
// owner. Passing the owned font itself skips the copy but still rebinds OnChanged and invalidates.
void TWlCustomText::SetFont(const TWlFont& font) {
  if (&font != FFont.get()) {
    FFont->SetPrimaryFont(font.PrimaryFont());
    FFont->SetSecondaryFonts(font.SecondaryFonts());
    FFont->SetFontSize(font.GetFontSize());
    FFont->SetColor(font.Color());
    FFont->SetBold(font.Bold());
    FFont->SetItalic(font.Italic());
    FFont->SetUnderline(font.Underline());
    FFont->SetStrikeout(font.Strikeout());
  }
  FFont->OnChanged = [this](vcl::TObject* sender) { updateSelf(sender); };
  invalidate();
}

void TWlCustomText::SetLink(std::string url) {
  FHyperLink->SetURL(std::move(url));
  invalidate();
}

void TWlCustomText::WriteText(const vcl::TStrings& lines) {
  FText->Assign(lines);
  invalidate();
}

std::unique_ptr<TWlJavascriptlist> TWlCustomText::ScriptList() {
  std::unique_ptr<TWlJavascriptlist> list = TWlVisibleComponent::ScriptList();
  list->AddList(*FHyperLink->ScriptList());
  return list;
}

// Output order: the before snippets, the body, the inside snippets, then the after snippets. The
// anchor wraps all of them when a link is set. With AutoLineBreak, lines "a" and "b" give
// "a<br>b<br>"; the last line gets a break too.
std::string TWlCustomText::put(TWlCustomOptimizer* optimizer) {
  // Not PutFramed: the anchor encloses the snippets too.
  ActivateBeforePutEvent();
  std::string html;
  WlAppendStringList(html, GetHTMLBefore());
  std::string body;
  for (const std::string& line : readText().Lines()) {
    body += line;
    if (FAutoLineBreak) body += "<br>";
  }
  // With CSS, formatting is left to the class name stored in CSSClass, which the container's cell
  // writer reads after put; otherwise the font wraps the body itself.
  if (optimizer && optimizer->getUseCSS()) {
    CSSClass = optimizer->getClassName(*FFont, GetBackGroundColor(), Align());
    html += body;
  } else {
    html += FFont->CreateHTMLText(body);
  }
  WlAppendStringList(html, GetHTMLInside());
  WlAppendStringList(html, GetHTMLAfter());
  if (!getLink().empty()) {
    // The font colour inside the anchor keeps linked text in its own colour.
    html = FHyperLink->CreateLinkedText(html, WlMakeWebColor(FFont->Color()));
  }
  ActivateAfterPutEvent();
  return html;
}

// Built once and chained after TWlVisibleComponent's properties. Align's names are listed in the
// enumeration's order.
const vcl::TPropList& TWlCustomText::Properties() {
  using P = vcl::TPublished<TWlCustomText>;
  using C = TWlCustomText;
  static const vcl::TPropList list("TWlCustomText", &TWlVisibleComponent::Properties(),
                                   {P::Enumeration("Align", &C::Align, &C::SetAlign,
                                                   {"taCenter", "taLeft", "taRight", "taNone"}),
                                    P::Object("Font", &C::GetFont, TWlFont::Properties()),
                                    P::String("Link", &C::getLink, &C::SetLink),
                                    P::Object("HyperLink", &C::HyperLink, TWlLink::Properties())});
  return list;
}

}  // namespace webloom
