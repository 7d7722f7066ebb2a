// Graphics: colour values of the class library (0x00BBGGRR, red in the low byte) and
// their names.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vcl {

using TColor = std::int32_t;

inline constexpr TColor clNone = 0x1FFFFFFF;  // transparent, or no colour given
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clMaroon = 0x000080;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clOlive = 0x008080;
inline constexpr TColor clNavy = 0x800000;
inline constexpr TColor clPurple = 0x800080;
inline constexpr TColor clTeal = 0x808000;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clYellow = 0x00FFFF;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clFuchsia = 0xFF00FF;
inline constexpr TColor clAqua = 0xFFFF00;
inline constexpr TColor clWhite = 0xFFFFFF;

/// The colour of a colour name such as clNavy (case-insensitive); false for other names.
bool IdentToColor(std::string_view name, TColor& colour);
/// The name of a colour that has one (clNone, clBlack, ..., clWhite), else none.
const char* ColorToIdent(TColor colour);
/// Appends a colour as a form file holds it: its name when it has one, else its number.
void AppendColor(std::string& out, TColor colour);
/// The colour names, in the order of their table, separated by ", " (for messages).
std::string ColorNames();

}  // namespace vcl
