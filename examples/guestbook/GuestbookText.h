// GuestbookText: makes a submitted value fit to be stored and shown on a UTF-8 page.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace guestbook {

/// value as clean UTF-8 of at most maxCharacters characters. Well-formed UTF-8 sequences
/// stay as they are; any other byte is read as a Latin-1 character (what older browsers
/// send), so that nothing submitted turns into invalid text. Control characters other than
/// the line ends CR and LF are dropped: NUL, tab, DEL and the C1 controls among them. The
/// result is cut after maxCharacters characters, never inside one.
std::string CleanText(std::string_view value, std::size_t maxCharacters);

/// Whether text (clean UTF-8, as CleanText gives) shows anything: false when it holds only
/// white space (spaces, line ends, the Unicode spaces) and invisible characters (format
/// characters such as U+200B ZERO WIDTH SPACE and U+202E RIGHT-TO-LEFT OVERRIDE, variation
/// selectors, fillers).
bool HasVisibleText(std::string_view text);

}  // namespace guestbook
