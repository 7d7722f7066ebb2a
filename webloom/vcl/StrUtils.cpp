// StrUtils: the class library's small routines on single-byte strings.
#include "webloom/vcl/StrUtils.h"

#include <charconv>

namespace vcl {

namespace {
char UpperChar(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
}  // namespace

void AppendInt(std::string& out, long long value) {
  char digits[24];  // 19 digits and a sign at most
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  out.append(digits, result.ptr);
}

std::string UpperCase(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = UpperChar(c);
  return upper;
}

bool SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (UpperChar(a[i]) != UpperChar(b[i])) return false;
  return true;
}

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::string Abbreviated(std::string_view text) {
  if (text.size() <= MaxQuotedBytes) return std::string(text);
  size_t cut = MaxQuotedBytes;
  // Back off over UTF-8 continuation bytes (10xxxxxx) to the start of a character.
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  if (cut == 0) cut = MaxQuotedBytes;  // not UTF-8 at all: cut at the byte count
  return std::string(text.substr(0, cut)) + "...";
}

namespace {

/// The length of the well-formed UTF-8 sequence at text[at] (a byte of 0x80 or more), or
/// 0 when none starts there.
size_t Utf8SequenceLength(std::string_view text, size_t at) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (at + length > text.size()) return 0;
  if (byte(at + 1) < low || byte(at + 1) > high) return 0;
  for (size_t i = 2; i < length; ++i)
    if ((byte(at + i) & 0xC0) != 0x80) return 0;
  return length;
}

void AppendEscaped(std::string& out, unsigned char byte) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += "\\x";
  out += kHex[byte >> 4];
  out += kHex[byte & 15];
}

}  // namespace

std::string VisibleControls(std::string_view text, bool keepLineBreaks) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x20 || byte == 0x7F) {
      if (byte == '\n' && keepLineBreaks)
        out += '\n';
      else
        AppendEscaped(out, byte);
      ++i;
    } else if (byte < 0x80) {
      out += static_cast<char>(byte);
      ++i;
    } else if (const size_t length = Utf8SequenceLength(text, i)) {
      // U+0080 to U+009F are C2 80 to C2 9F.
      const bool control = byte == 0xC2 && static_cast<unsigned char>(text[i + 1]) <= 0x9F;
      for (size_t k = 0; k < length; ++k) {
        if (control)
          AppendEscaped(out, static_cast<unsigned char>(text[i + k]));
        else
          out += text[i + k];
      }
      i += length;
    } else {
      if (byte <= 0x9F)
        AppendEscaped(out, byte);  // a lone C1 control of Latin-1 text
      else
        out += static_cast<char>(byte);
      ++i;
    }
  }
  return out;
}

void AppendListItem(std::string& list, std::string_view item) {
  if (!list.empty()) list += ", ";
  list += item;
}

}  // namespace vcl
