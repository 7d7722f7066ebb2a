// WlFont: how a piece of text looks on a web page.
#include "webloom/style/WlFont.h"

#include <type_traits>
#include <utility>

#include "webloom/text/WlMiscTools.h"
#include "webloom/vcl/Properties.h"
#include "webloom/vcl/StrUtils.h"

namespace webloom {

namespace {

/// What every setter of a font does: store the value, then report the change.
template <class V>
void StoreAndReport(TWlFont& font, V& field, std::type_identity_t<V> value) {
  // V is deduced from the field alone, because type_identity_t blocks deduction from value, so the
  // argument converts to the field's type. The change is reported even when the value is the same.
  field = std::move(value);
  font.HasChanged();
}

}  // namespace

void TWlFont::SetPrimaryFont(const std::string& value) {
  StoreAndReport(*this, FPrimaryFont, value);
}
void TWlFont::SetSecondaryFonts(const std::string& value) {
  StoreAndReport(*this, FSecondaryFonts, value);
}
void TWlFont::SetFontSize(std::int32_t value) {
  // 0 becomes 1, 9 becomes 6, and 4 stays 4.
  StoreAndReport(*this, FSize, value < 1 ? 1 : value > 6 ? 6 : value);
}
void TWlFont::SetColor(vcl::TColor value) { StoreAndReport(*this, FColor, value); }
void TWlFont::SetBold(bool value) { StoreAndReport(*this, FBold, value); }
void TWlFont::SetItalic(bool value) { StoreAndReport(*this, FItalic, value); }
void TWlFont::SetUnderline(bool value) { StoreAndReport(*this, FUnderline, value); }
void TWlFont::SetStrikeout(bool value) { StoreAndReport(*this, FStrikeout, value); }

void TWlFont::HasChanged() {
  // Without a handler, a change is simply not reported.
  if (OnChanged) OnChanged(this);
}

void TWlFont::CopyProperties(const TWlFont& source) {
  // String properties are copied as text, the rest through their ordinal value; a property with
  // neither getter is skipped. Each copy goes through a setter, so one call fires OnChanged once
  // per copied property.
  Properties().ForEach([&](const vcl::TPropInfo& property) {
    if (property.GetString)
      property.SetString(*this, property.GetString(source));
    else if (property.GetOrdinal)
      property.SetOrdinal(*this, property.GetOrdinal(source));
  });
}

std::string TWlFont::GetFontString() const {
  std::string s;
  AppendFontString(s);
  return s;
}

void TWlFont::AppendFontString(std::string& html) const {
  // With the defaults this appends "ARIAL,SYSTEM"; with empty secondary fonts no comma is added.
  html += FPrimaryFont;
  if (!FSecondaryFonts.empty()) {
    html += ',';
    html += FSecondaryFonts;
  }
}

std::string TWlFont::CreateHTMLText(const std::string& text) const {
  std::string html;
  AppendHTMLTextStart(html);
  html += text;
  AppendHTMLTextEnd(html);
  return html;
}

void TWlFont::AppendHTMLTextStart(std::string& html) const {
  // The style tags nest from the outside in as S, U, I, B; the opening tags are written
  // in that order and the closing ones in reverse, which equals wrapping B first.
  html += "<FONT SIZE=\"";
  vcl::AppendInt(html, FSize);
  html += "\" FACE=\"";
  AppendFontString(html);
  html += "\" ";
  // Without a colour, the blank written before this attribute and the one in " >" stay next to
  // each other.
  if (FColor != vcl::clNone) {
    html += "COLOR=\"";
    WlAppendWebColor(html, FColor);
    html += '"';
  }
  html += " >";
  if (FStrikeout) html += "<S>";
  if (FUnderline) html += "<U>";
  if (FItalic) html += "<I>";
  if (FBold) html += "<B>";
}

void TWlFont::AppendHTMLTextEnd(std::string& html) const {
  // Tags close in the reverse order of AppendHTMLTextStart, so the two halves nest correctly for
  // any combination of flags.
  if (FBold) html += "</B>";
  if (FItalic) html += "</I>";
  if (FUnderline) html += "</U>";
  if (FStrikeout) html += "</S>";
  html += "</FONT>";
}

bool TWlFont::isEqual(const TWlFont& other) const {
  return FPrimaryFont == other.FPrimaryFont && FSecondaryFonts == other.FSecondaryFonts &&
         FSize == other.FSize && FColor == other.FColor && FItalic == other.FItalic &&
         FBold == other.FBold && FUnderline == other.FUnderline && FStrikeout == other.FStrikeout;
}

const vcl::TPropList& TWlFont::Properties() {
  using P = vcl::TPublished<TWlFont>;
  using C = TWlFont;
  // Built once on the first call. The order of this table sets the order in which CopyProperties
  // copies, and Size goes through SetFontSize, so copied sizes are clamped too.
  static const vcl::TPropList list(
      TWlFont::kClassName, nullptr,
      {P::String("PrimaryFont", &C::PrimaryFont, &C::SetPrimaryFont),
       P::String("SecondaryFonts", &C::SecondaryFonts, &C::SetSecondaryFonts),
       P::Integer("Size", &C::GetFontSize, &C::SetFontSize),
       P::Color("Color", &C::Color, &C::SetColor), P::Boolean("Bold", &C::Bold, &C::SetBold),
       P::Boolean("Italic", &C::Italic, &C::SetItalic),
       P::Boolean("Underline", &C::Underline, &C::SetUnderline),
       P::Boolean("Strikeout", &C::Strikeout, &C::SetStrikeout)});
  return list;
}

}  // namespace webloom
