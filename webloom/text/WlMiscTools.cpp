// WlMiscTools: the small free routines every HTML writer of the package uses.
#include "webloom/text/WlMiscTools.h"

#include <utility>

#include "webloom/vcl/StrUtils.h"

namespace webloom {

namespace {
// The unique-ID counter: one per process, never reset.
std::int32_t UniqueIdCounter = 0;
}  // namespace

// No character is converted, so any markup in text reaches the page as markup.
void WlStrToHTML(std::string& html, const std::string& text) { html += text; }

std::string WlCollapseStringList(const vcl::TStrings& lines) {
  std::string result;
  WlAppendStringList(result, lines);
  return result;
}

// Each line brings its own leading blank: an empty list appends nothing, and an empty line still
// adds one blank.
void WlAppendStringList(std::string& html, const vcl::TStrings& lines) {
  for (const std::string& line : lines.Lines()) {
    html += ' ';
    html += line;
  }
}

// Only the first "=" splits: "a=b=c" gives name "a" and value "b=c", and "=x" gives an empty name.
void WlExtractHiddenValues(const std::string& line, std::string& name, std::string& value) {
  const auto p = line.find('=');
  if (p == std::string::npos) return;
  name = line.substr(0, p);
  value = line.substr(p + 1);
}

std::string WlstripHTML(const std::string& text) {
  std::string copy = text;
  // Each pass removes the first "<" up to the first ">" anywhere in the text: "a<b>c<d>e" loses
  // "<b>" and then "<d>", giving "ace". The loop stops when no "<" is left or the first ">" stands
  // before it, so "x>y<z" comes back whole.
  for (;;) {
    const auto l = copy.find('<');
    if (l == std::string::npos) return copy;
    const auto r = copy.find('>');
    if (r == std::string::npos || r < l) return copy;
    copy.erase(l, r - l + 1);
  }
}

std::string Wlinttohex(std::int32_t value) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  // Only the low 24 bits count: -1 gives "FFFFFF" and 0x1234567 gives "234567".
  const auto bits = static_cast<std::uint32_t>(value) & 0xFFFFFFu;
  std::string s(6, '0');
  // Digits are filled from the right, four bits at a time, so the result always has six characters
  // with leading zeros.
  for (int i = 5, shift = 0; i >= 0; --i, shift += 4)
    s[static_cast<size_t>(i)] = kDigits[(bits >> shift) & 0xFu];
  return s;
}

std::string WlMakeWebColor(vcl::TColor colour) {
  std::string s;
  WlAppendWebColor(s, colour);
  return s;
}

void WlAppendWebColor(std::string& html, vcl::TColor colour) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  // TColor holds blue in its high byte and red in its low one; the web writes red first.
  const auto bits = static_cast<std::uint32_t>(colour);
  // Reading nibbles at shifts 4 and 0, then 12 and 8, then 20 and 16 writes the low byte first: a
  // TColor of 0x00FF8040 becomes "4080FF".
  for (const int shift : {4, 0, 12, 8, 20, 16}) html += kDigits[(bits >> shift) & 0xFu];
}

std::string WlGetUniqueID(const std::string& prefix) {
  std::string id = prefix;
  // The counter is read before it advances, so the first name in a process is the prefix followed
  // by 0.
  vcl::AppendInt(id, UniqueIdCounter);
  // Wraps instead of overflowing after 2^31 names.
  UniqueIdCounter = static_cast<std::int32_t>(static_cast<std::uint32_t>(UniqueIdCounter) + 1u);
  return id;
}

std::int32_t WlMinimum(std::int32_t a, std::int32_t b) { return b < a ? b : a; }

namespace {
// Latin-1 entity names of the codes 160 (A0) to 255 (FF), in code order.
constexpr const char* kLatinEntities[96] = {
    "nbsp",   "iexcl",  "cent",   "pound",  "curren", "yen",    "brvbar", "sect",    // 160-167
    "uml",    "copy",   "ordf",   "laquo",  "not",    "shy",    "reg",    "macr",    // 168-175
    "deg",    "plusmn", "sup2",   "sup3",   "acute",  "micro",  "para",   "middot",  // 176-183
    "cedil",  "sup1",   "ordm",   "raquo",  "frac14", "frac12", "frac34", "iquest",  // 184-191
    "Agrave", "Aacute", "Acirc",  "Atilde", "Auml",   "Aring",  "AElig",  "Ccedil",  // 192-199
    "Egrave", "Eacute", "Ecirc",  "Euml",   "Igrave", "Iacute", "Icirc",  "Iuml",    // 200-207
    "ETH",    "Ntilde", "Ograve", "Oacute", "Ocirc",  "Otilde", "Ouml",   "times",   // 208-215
    "Oslash", "Ugrave", "Uacute", "Ucirc",  "Uuml",   "Yacute", "THORN",  "szlig",   // 216-223
    "agrave", "aacute", "acirc",  "atilde", "auml",   "aring",  "aelig",  "ccedil",  // 224-231
    "egrave", "eacute", "ecirc",  "euml",   "igrave", "iacute", "icirc",  "iuml",    // 232-239
    "eth",    "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",   "divide",  // 240-247
    "oslash", "ugrave", "uacute", "ucirc",  "uuml",   "yacute", "thorn",  "yuml",    // 248-255
};
}  // namespace

std::string WlMakeLatinHTML(const std::string& text) {
  std::string html;
  html.reserve(text.size());
  for (const char ch : text) {
    const auto code = static_cast<unsigned char>(ch);
    // Casting to unsigned char keeps code at most 255, so the index stays within the 96 entries:
    // 233 reads entry 73, "eacute".
    if (code >= 160) {
      html += '&';
      html += kLatinEntities[code - 160];
    } else {
      html += ch;
    }
  }
  return html;
}

std::string WlEscapeHTML(const std::string& text) {
  // Runs of plain characters are copied whole: most text has few characters to replace.
  std::string html;
  // Reserves one eighth more for the longer entities; appends grow the string further if needed.
  html.reserve(text.size() + text.size() / 8);
  std::size_t plain = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char* entity = nullptr;
    switch (text[i]) {
      case '&':
        entity = "&amp;";
        break;
      case '<':
        entity = "&lt;";
        break;
      case '>':
        entity = "&gt;";
        break;
      case '"':
        entity = "&quot;";
        break;
      case '\'':
        entity = "&#39;";
        break;
      default:
        continue;
    }
    // Copies the plain run before the special character, then its entity, and moves plain past it:
    // for "a<b" this appends "a" and "&lt;", and the final append adds "b", or the whole text when
    // nothing was replaced.
    html.append(text, plain, i - plain);
    html += entity;
    plain = i + 1;
  }
  html.append(text, plain, std::string::npos);
  return html;
}

namespace WlMiscTools {
void Register() {}
}  // namespace WlMiscTools

}  // namespace webloom
