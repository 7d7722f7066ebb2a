// WlMiscTools: the small free routines every HTML writer of the package uses.
#include "core/WlMiscTools.h"

#include <charconv>
#include <utility>

namespace webloom {

namespace {
// The unique-ID counter: one per process, never reset.
std::int32_t UniqueIdCounter = 0;
}  // namespace

// Appends the text unchanged, with no escaping.
void WlStrToHTML(std::string& html, const std::string& text) { html += text; }

std::string WlCollapseStringList(const vcl::TStrings& lines) {
  std::string result;
  WlAppendStringList(result, lines);
  return result;
}

// Puts a space before each line, so "a" and "b" append " a b". An empty list appends nothing.
void WlAppendStringList(std::string& html, const vcl::TStrings& lines) {
  for (const std::string& line : lines.Lines()) {
    html += ' ';
    html += line;
  }
}

// Splits at the first '=': "x=y=z" gives name "x" and value "y=z". Without an '=', both outputs
// are left untouched.
void WlExtractHiddenValues(const std::string& line, std::string& name, std::string& value) {
  const auto p = line.find('=');
  if (p == std::string::npos) return;
  name = line.substr(0, p);
  value = line.substr(p + 1);
}

// Each pass erases from the first '<' through the first '>'. It stops when there is no '>' or that
// '>' comes before the '<', so "a>b<c>" comes back unchanged.
std::string WlstripHTML(const std::string& text) {
  std::string copy = text;
  for (;;) {
    const auto l = copy.find('<');
    if (l == std::string::npos) return copy;
    const auto r = copy.find('>');
    if (r == std::string::npos || r < l) return copy;
    copy.erase(l, r - l + 1);
  }
}

// Keeps only the low 24 bits and writes them as six zero-padded uppercase hex digits.
std::string Wlinttohex(std::int32_t value) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  const auto bits = static_cast<std::uint32_t>(value) & 0xFFFFFFu;
  std::string s(6, '0');
  for (int i = 5, shift = 0; i >= 0; --i, shift += 4)
    s[static_cast<size_t>(i)] = kDigits[(bits >> shift) & 0xFu];
  return s;
}

// Swaps the first and last digit pairs: 0x0000FF gives "0000FF", which becomes "FF0000".
std::string WlMakeWebColor(vcl::TColor colour) {
  std::string s = Wlinttohex(colour);
  std::swap(s[0], s[4]);
  std::swap(s[1], s[5]);
  return s;
}

// The first call yields the prefix followed by "0"; the counter is shared by every prefix.
std::string WlGetUniqueID(const std::string& prefix) {
  std::string id = prefix;
  WlAppendInt(id, UniqueIdCounter);
  // Wraps instead of overflowing after 2^31 names.
  UniqueIdCounter = static_cast<std::int32_t>(static_cast<std::uint32_t>(UniqueIdCounter) + 1u);
  return id;
}

std::int32_t WlMinimum(std::int32_t a, std::int32_t b) { return b < a ? b : a; }

// 24 chars fit any long long, which needs at most 20 including the sign, so the error code is
// ignored.
void WlAppendInt(std::string& html, long long value) {
  char buffer[24];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  (void)ec;
  html.append(buffer, end);
}

}  // namespace webloom
