// StrUtils: the class library's small routines on single-byte strings.
//
// Letter case is ASCII only: bytes above 127 (Latin-1 letters) are never changed, so
// names compare the same way on every machine whatever its locale.
#pragma once

#include <string>
#include <string_view>

namespace vcl {

/// text with the letters a to z turned into A to Z; every other byte unchanged.
std::string UpperCase(std::string_view text);

/// Whether a and b are equal without regard to the case of a to z.
bool SameText(std::string_view a, std::string_view b);

/// Appends value in decimal (no locale, no streams): the one integer formatter of the
/// package, used by the HTML writers and the form writer alike.
void AppendInt(std::string& out, long long value);

/// The value of the hexadecimal digit c (either case), or -1 when c is none.
int HexDigitValue(char c);

/// Longest piece of outside input that messages repeat whole.
inline constexpr size_t MaxQuotedBytes = 64;

/// text as a message may repeat it: whole up to MaxQuotedBytes, else its first bytes
/// (never cutting a UTF-8 sequence) followed by "...", so that unbounded input (a huge
/// name, a header of a million digits) cannot blow up an error text or a log line.
std::string Abbreviated(std::string_view text);

/// Appends item to a list of names that messages show: ", " between items.
void AppendListItem(std::string& list, std::string_view item);

/// The names of items, in order, as messages list them ("a, b, c"); name(item) gives
/// each one's name.
template <class Items, class Name>
std::string JoinNames(const Items& items, Name name) {
  std::string list;
  for (const auto& item : items) AppendListItem(list, name(item));
  return list;
}

}  // namespace vcl
