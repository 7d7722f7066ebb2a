// WlOptimizer: the style optimizer, which turns text styles into shared CSS classes.
#include "webloom/style/WlOptimizer.h"

#include <functional>

#include "webloom/vcl/Exception.h"
#include "webloom/vcl/Properties.h"
#include "webloom/vcl/StrUtils.h"

namespace webloom {

namespace {

// CSS point size written for HTML font sizes 1 to 6; size 6 is written as 23 points.
constexpr const char* kPointSizes[] = {"8", "10", "12", "14", "18", "23"};

// Maps an HTML font size to the point value written in the sheet: size 3 reads kPointSizes[2],
// "12"; a size below 1 gives "8" and one above 6 gives "23".
const char* PointSize(std::int32_t size) {
  // A font's size is always 1..6 (its setter clamps); clamp again so no index can stray.
  if (size < 1) size = 1;
  if (size > 6) size = 6;
  return kPointSizes[size - 1];
}

// Returns the declaration with its own leading "; ", so the empty result for taNone or any other
// value still leaves a well-formed rule.
const char* AlignmentDeclaration(t_WlTextAlign alignment) {
  switch (alignment) {
    case taCenter:
      return "; text-align : Center";
    case taLeft:
      return "; text-align : Left";
    case taRight:
      return "; text-align : Right";
    default:
      return "";
  }
}

// Mixes value into seed so that the order of the combined values matters; the shifts spread the
// earlier bits of seed before the next value lands.
void HashCombine(std::size_t& seed, std::size_t value) {
  seed ^= value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2);
}

}  // namespace

// Takes ownership of the font; the name stays empty until getClassName finds no equal entry and
// assigns one.
TClassListItem::TClassListItem(std::unique_ptr<TWlFont> font, vcl::TColor backGroundColor,
                               t_WlTextAlign alignment)
    : FFont(std::move(font)), FBackGroundColor(backGroundColor), FAlignment(alignment) {}

// Dereferences both fonts, so both items must hold one; getClassName always builds its candidate
// with a font.
bool TClassListItem::IsEqual(const TClassListItem& other) const {
  return FFont->isEqual(*other.FFont) && FBackGroundColor == other.FBackGroundColor &&
         FAlignment == other.FAlignment;
}

std::size_t TWlCustomOptimizer::ItemHash::operator()(const TClassListItem* item) const {
  // Hashes exactly the values that IsEqual compares.
  const TWlFont& font = item->Font();
  std::size_t seed = std::hash<std::string>{}(font.PrimaryFont());
  HashCombine(seed, std::hash<std::string>{}(font.SecondaryFonts()));
  HashCombine(seed, static_cast<std::size_t>(font.GetFontSize()));
  HashCombine(seed, static_cast<std::uint32_t>(font.Color()));
  // The four style flags are packed into one value, bold in bit 0 up to strike-out in bit 3, so
  // bold only (1) and italic only (2) hash differently.
  HashCombine(seed, (font.Bold() ? 1u : 0u) | (font.Italic() ? 2u : 0u) |
                        (font.Underline() ? 4u : 0u) | (font.Strikeout() ? 8u : 0u));
  HashCombine(seed, static_cast<std::uint32_t>(item->BackGroundColor()));
  HashCombine(seed, item->Alignment());
  return seed;
}

TWlCustomOptimizer::TWlCustomOptimizer() = default;

// Clears the index before the list, as reset does, so the set never holds addresses of freed
// entries.
TWlCustomOptimizer::~TWlCustomOptimizer() {
  FClassIndex.clear();
  FClassList.clear();
}

t_browser TWlCustomOptimizer::getBrowserType() const { return FBrowserType; }
void TWlCustomOptimizer::setBrowserType(t_browser value) { FBrowserType = value; }
bool TWlCustomOptimizer::getUseCSS() const { return FUseCSS; }
void TWlCustomOptimizer::setUseCSS(bool value) { FUseCSS = value; }
bool TWlCustomOptimizer::getoptimizeTableDefinitions() const { return FOptimizeTableDefinitions; }
void TWlCustomOptimizer::setoptimizeTableDefinitions(bool value) {
  FOptimizeTableDefinitions = value;
}

void TWlCustomOptimizer::reset() {
  // The index refers to the entries: forget it before they are freed.
  FClassIndex.clear();
  FClassList.clear();
}

// The bounds test rejects -1 and ClassCount() alike; ListIndexError raises, so a bad index never
// reaches the vector.
const TClassListItem& TWlCustomOptimizer::ClassItem(int index) const {
  if (index < 0 || index >= ClassCount()) vcl::ListIndexError(index);
  return *FClassList[static_cast<std::size_t>(index)];
}

std::string TWlCustomOptimizer::getClassName(const TWlFont& font, vcl::TColor backGroundColor,
                                             t_WlTextAlign alignment) {
  // The copy goes through the setters; it has no change handler, so nothing is reported.
  auto copy = std::make_unique<TWlFont>();
  copy->SetPrimaryFont(font.PrimaryFont());
  copy->SetSecondaryFonts(font.SecondaryFonts());
  copy->SetFontSize(font.GetFontSize());
  copy->SetColor(font.Color());
  copy->SetBold(font.Bold());
  copy->SetItalic(font.Italic());
  copy->SetUnderline(font.Underline());
  copy->SetStrikeout(font.Strikeout());
  // The candidate is built before the lookup because the index hashes and compares whole items;
  // when an equal entry exists, the candidate is freed on return and the list is unchanged.
  auto candidate = std::make_unique<TClassListItem>(std::move(copy), backGroundColor, alignment);

  // Entries are pairwise different, so the index finds the same entry a scan from the
  // front would stop at.
  if (auto found = FClassIndex.find(candidate.get()); found != FClassIndex.end())
    return (*found)->ClassName();

  // The name is the list size before the append: with three classes held, the new one is "T3".
  // After reset the size is zero, so names start again at "T0".
  std::string name = "T";
  vcl::AppendInt(name, static_cast<long long>(FClassList.size()));
  candidate->SetClassName(name);
  FClassList.push_back(std::move(candidate));
  // The index keeps the address of the entry now owned by the list; the entry lives in its own
  // block, so regrowing the vector does not move it.
  FClassIndex.insert(FClassList.back().get());
  return name;
}

std::string TWlCustomOptimizer::getClassDescriptions() {
  std::string sheet;
  for (const auto& item : FClassList) {
    const TWlFont& font = item->Font();
    sheet += '.';
    sheet += item->ClassName();
    sheet += "{font : ";
    if (font.Bold()) sheet += " bold";
    if (font.Italic()) sheet += " italic";
    sheet += ' ';
    sheet += PointSize(font.GetFontSize());
    sheet += "pt  ";
    // Weight and style come first, then size and families: bold, size 2, primary ARIAL and
    // secondary SYSTEM give "{font :  bold 10pt  ARIAL,SYSTEM".
    sheet += font.PrimaryFont();
    sheet += ',';
    sheet += font.SecondaryFonts();
    sheet += ";color : #";
    // Digits come out red first, so a TColor of 0x0000FF writes FF0000.
    WlAppendWebColor(sheet, font.Color());
    sheet += ";background-color : #";
    WlAppendWebColor(sheet, item->BackGroundColor());
    sheet += AlignmentDeclaration(item->Alignment());
    // Underline and strike-out share one text-decoration declaration; with both set it reads
    // "underline line-through ".
    if (font.Underline() || font.Strikeout()) {
      sheet += "; text-decoration : ";
      if (font.Underline()) sheet += "underline ";
      if (font.Strikeout()) sheet += "line-through ";
    }
    sheet += ";}";
  }
  // Reset runs only after the sheet is complete, so the returned text covers every class handed
  // out, and with autoReset on the next page starts again at "T0".
  if (FAutoReset) reset();
  return sheet;
}

const vcl::TPropList& TWlCustomOptimizer::Properties() {
  using P = vcl::TPublished<TWlCustomOptimizer>;
  using C = TWlCustomOptimizer;
  // The function-local table is built on the first call and shared afterwards; its parent is
  // TComponent's table.
  static const vcl::TPropList list(TWlCustomOptimizer::kClassName, &vcl::TComponent::Properties(),
                                   {P::Boolean("autoReset", &C::autoReset, &C::SetautoReset)});
  return list;
}

const vcl::TPropList& TWlOptimizer::Properties() {
  using P = vcl::TPublished<TWlOptimizer>;
  using C = TWlOptimizer;
  // Its parent is TWlCustomOptimizer's table, so autoReset is inherited; the two CSS entries reach
  // the virtual getters and setters through the forwarding accessors.
  static const vcl::TPropList list(
      TWlOptimizer::kClassName, &TWlCustomOptimizer::Properties(),
      {P::Boolean("CSSuse", &C::CSSuse, &C::SetCSSuse),
       P::Boolean("CSSoptimizeTableDefinitions", &C::CSSoptimizeTableDefinitions,
                  &C::SetCSSoptimizeTableDefinitions)});
  return list;
}

namespace WlOptimizer {
// The registration names TWlOptimizer, not the custom base, so only the publishing class appears
// on the palette.
void Register() { vcl::RegisterComponents(Registration); }
}  // namespace WlOptimizer

}  // namespace webloom
