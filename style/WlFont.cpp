// WlFont: how a piece of text looks on a web page.
#include "webloom/style/WlFont.h"

#include "webloom/text/WlMiscTools.h"
#include "webloom/vcl/Properties.h"
#include "webloom/vcl/StrUtils.h"

namespace webloom {

// Each setter stores the value and then calls HasChanged, even when the value is the same as
// before, so OnChanged fires on every assignment, including those made while properties are
// loaded.
void TWlFont::SetPrimaryFont(const std::string& value) {
  FPrimaryFont = value;
  HasChanged();
}

void TWlFont::SetSecondaryFonts(const std::string& value) {
  FSecondaryFonts = value;
  HasChanged();
}

// The size is clamped to the range 1 to 6 before it is stored: 0 or a negative value becomes 1,
// and 9 becomes 6.
void TWlFont::SetFontSize(std::int32_t value) {
  if (value < 1) value = 1;
  if (value > 6) value = 6;
  FSize = value;
  HasChanged();
}

void TWlFont::SetColor(vcl::TColor value) {
  FColor = value;
  HasChanged();
}

void TWlFont::SetBold(bool value) {
  FBold = value;
  HasChanged();
}

void TWlFont::SetItalic(bool value) {
  FItalic = value;
  HasChanged();
}

void TWlFont::SetUnderline(bool value) {
  FUnderline = value;
  HasChanged();
}

void TWlFont::SetStrikeout(bool value) {
  FStrikeout = value;
  HasChanged();
}

// With no handler set, a change is only stored. A handler receives the font itself.
void TWlFont::HasChanged() {
  if (OnChanged) OnChanged(this);
}

// The FACE value is the primary font, then a comma and the secondary fonts when there are any. For
// example, "Arial" and "Helvetica,sans-serif" give "Arial,Helvetica,sans-serif", and "Arial" with
// no secondary fonts gives "Arial".
std::string TWlFont::GetFontString() const {
  std::string s = FPrimaryFont;
  if (!FSecondaryFonts.empty()) {
    s += ',';
    s += FSecondaryFonts;
  }
  return s;
}

std::string TWlFont::CreateHTMLText(const std::string& text) const {
  // The style tags nest from the outside in as S, U, I, B; the opening tags are written
  // in that order and the closing ones in reverse, which equals wrapping B first.
  std::string html = "<FONT SIZE=\"";
  vcl::AppendInt(html, FSize);
  html += "\" FACE=\"";
  html += GetFontString();
  html += "\" ";
  // COLOR is left out for clNone. The blank written before " >" stays either way, so a font
  // without a colour gives, for example, <FONT SIZE="3" FACE="Arial"  >.
  if (FColor != vcl::clNone) {
    html += "COLOR=\"";
    html += WlMakeWebColor(FColor);
    html += '"';
  }
  html += " >";
  if (FStrikeout) html += "<S>";
  if (FUnderline) html += "<U>";
  if (FItalic) html += "<I>";
  if (FBold) html += "<B>";
  html += text;
  if (FBold) html += "</B>";
  if (FItalic) html += "</I>";
  if (FUnderline) html += "</U>";
  if (FStrikeout) html += "</S>";
  html += "</FONT>";
  return html;
}

// All eight stored values are compared; the OnChanged handler is not part of equality.
bool TWlFont::isEqual(const TWlFont& other) const {
  return FPrimaryFont == other.FPrimaryFont && FSecondaryFonts == other.FSecondaryFonts &&
         FSize == other.FSize && FColor == other.FColor && FItalic == other.FItalic &&
         FBold == other.FBold && FUnderline == other.FUnderline && FStrikeout == other.FStrikeout;
}

// The list is built once, on the first call. Size is published through SetFontSize, so a stored
// size is clamped when it is read back.
const vcl::TPropList& TWlFont::Properties() {
  using P = vcl::TPublished<TWlFont>;
  using C = TWlFont;
  static const vcl::TPropList list(
      "TWlFont", nullptr,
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
