// Graphics: colour values of the class library and their names.
#include "webloom/vcl/Graphics.h"

#include "webloom/vcl/StrUtils.h"

namespace vcl {

namespace {

struct TColorName {
  TColor Colour;
  const char* Name;
};

constexpr TColorName kColorNames[] = {
    {clNone, "clNone"},     {clBlack, "clBlack"},   {clMaroon, "clMaroon"},   {clGreen, "clGreen"},
    {clOlive, "clOlive"},   {clNavy, "clNavy"},     {clPurple, "clPurple"},   {clTeal, "clTeal"},
    {clGray, "clGray"},     {clSilver, "clSilver"}, {clRed, "clRed"},         {clLime, "clLime"},
    {clYellow, "clYellow"}, {clBlue, "clBlue"},     {clFuchsia, "clFuchsia"}, {clAqua, "clAqua"},
    {clWhite, "clWhite"},
};

}  // namespace

// Scans the table in order with SameText, so "CLRED" and "clred" both give clRed; colour is
// written only on a match and is left as it was when the result is false.
bool IdentToColor(std::string_view name, TColor& colour) {
  for (const TColorName& entry : kColorNames)
    if (SameText(entry.Name, name)) {
      colour = entry.Colour;
      return true;
    }
  return false;
}

// Each colour in the table has a distinct value, so a value matches at most one entry; any other
// value, such as 0x123456, gives null.
const char* ColorToIdent(TColor colour) {
  for (const TColorName& entry : kColorNames)
    if (entry.Colour == colour) return entry.Name;
  return nullptr;
}

// For example, 0x000080 is written as clMaroon, while 0x000081 has no name and is written as its
// number through AppendInt.
void AppendColor(std::string& out, TColor colour) {
  if (const char* name = ColorToIdent(colour))
    out += name;
  else
    AppendInt(out, colour);
}

// The names follow the order of kColorNames, clNone first and clWhite last.
std::string ColorNames() {
  return JoinNames(kColorNames, [](const TColorName& entry) { return entry.Name; });
}

}  // namespace vcl
