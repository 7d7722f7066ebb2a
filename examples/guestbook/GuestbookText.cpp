// GuestbookText: makes a submitted value fit to be stored and shown on a UTF-8 page.
#include "GuestbookText.h"

#include <algorithm>

namespace guestbook {

namespace {

/// The length of the well-formed UTF-8 sequence at the start of text (1 to 4) and its code
/// point, or 0 when text does not start with one: a stray continuation byte, a sequence cut
/// short, an overlong form, a surrogate or a code point past U+10FFFF.
std::size_t DecodeSequence(std::string_view text, char32_t& codePoint) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) {
    codePoint = lead;
    return 1;
  }
  std::size_t length = 0;
  char32_t minimum = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, minimum = 0x80, codePoint = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, minimum = 0x800, codePoint = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, minimum = 0x10000, codePoint = lead & 0x07;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    codePoint = (codePoint << 6) | (byte(i) & 0x3F);
  }
  if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
    return 0;
  return length;
}

bool IsDropped(char32_t c) {
  return (c < 0x20 && c != '\r' && c != '\n') || (c >= 0x7F && c <= 0x9F);
}

/// White space (Unicode's White_Space property) and characters drawn as nothing: the format
/// characters (general category Cf), variation selectors, the combining grapheme joiner and
/// the Hangul fillers.
bool IsInvisible(char32_t c) {
  struct Range {
    char32_t First, Last;
  };
  static constexpr Range kRanges[] = {
      {0x0009, 0x000D},   {0x0020, 0x0020},   {0x0085, 0x0085},   {0x00A0, 0x00A0},
      {0x00AD, 0x00AD},   {0x034F, 0x034F},   {0x0600, 0x0605},   {0x061C, 0x061C},
      {0x06DD, 0x06DD},   {0x070F, 0x070F},   {0x115F, 0x1160},   {0x1680, 0x1680},
      {0x180B, 0x180F},   {0x2000, 0x200F},   {0x2028, 0x202F},   {0x205F, 0x206F},
      {0x2800, 0x2800},   {0x3000, 0x3000},   {0x3164, 0x3164},   {0xFE00, 0xFE0F},
      {0xFEFF, 0xFEFF},   {0xFFA0, 0xFFA0},   {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD},
      {0x110CD, 0x110CD}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0001, 0xE0001},
      {0xE0020, 0xE007F}, {0xE0100, 0xE01EF},
  };
  for (const Range& range : kRanges)
    if (c >= range.First && c <= range.Last) return true;
  return false;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

std::string CleanText(std::string_view value, std::size_t maxCharacters) {
  std::string out;
  out.reserve(std::min(value.size(), maxCharacters * 2));
  std::size_t characters = 0;
  while (!value.empty() && characters < maxCharacters) {
    char32_t c = 0;
    std::size_t length = DecodeSequence(value, c);
    if (length == 0) {
      c = static_cast<unsigned char>(value.front());  // a Latin-1 character
      length = 1;
    }
    value.remove_prefix(length);
    if (IsDropped(c)) continue;
    AppendUtf8(out, c);
    ++characters;
  }
  return out;
}

bool HasVisibleText(std::string_view text) {
  while (!text.empty()) {
    char32_t c = 0;
    const std::size_t length = DecodeSequence(text, c);
    if (length == 0) return true;  // not clean text: never taken for empty
    if (!IsInvisible(c)) return true;
    text.remove_prefix(length);
  }
  return false;
}

}  // namespace guestbook
