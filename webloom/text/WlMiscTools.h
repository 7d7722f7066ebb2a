// WlMiscTools: the small free routines every HTML writer of the package uses.
//
// Appending text, joining string lists, splitting name=value lines, stripping tags,
// web colours, numbered names, Latin-1 entities and HTML escaping. The writers never
// escape on their own: WlMakeLatinHTML and WlEscapeHTML are there for callers to use.
#pragma once

#include <cstdint>
#include <string>

#include "webloom/vcl/Graphics.h"
#include "webloom/vcl/Strings.h"

namespace webloom {

/// Alignment of an element in its table cell and of text in styles and previews.
enum t_WlTextAlign : std::uint8_t { taCenter = 0, taLeft = 1, taRight = 2, taNone = 3 };

/// Appends text to html unchanged.
void WlStrToHTML(std::string& html, const std::string& text);

/// All lines joined, each preceded by one blank: {"<B>", "<I>"} gives " <B> <I>".
std::string WlCollapseStringList(const vcl::TStrings& lines);

/// Appends WlCollapseStringList(lines) to html without a temporary string.
void WlAppendStringList(std::string& html, const vcl::TStrings& lines);

/// Splits line at its first "=". Without "=" name and value keep what they held.
void WlExtractHiddenValues(const std::string& line, std::string& name, std::string& value);

/// text with its tags removed, up to the first ">" that stands before the first "<".
std::string WlstripHTML(const std::string& text);

/// The low 24 bits of value as six upper-case hexadecimal digits.
std::string Wlinttohex(std::int32_t value);

/// The colour as six upper-case hexadecimal digits in red-green-blue order, without "#".
std::string WlMakeWebColor(vcl::TColor colour);

/// Appends WlMakeWebColor(colour) to html.
void WlAppendWebColor(std::string& html, vcl::TColor colour);

/// prefix followed by the process-wide serial number, which then grows by one.
std::string WlGetUniqueID(const std::string& prefix);

/// The smaller of a and b.
std::int32_t WlMinimum(std::int32_t a, std::int32_t b);

/// Replaces every character from 160 to 255 by "&" and its Latin-1 entity name, without
/// a closing semicolon: "café" gives "caf&eacute". Codes 0 to 159 pass unchanged; "&" and
/// "<" are not escaped.
std::string WlMakeLatinHTML(const std::string& text);

/// Escapes the five characters that can end or open markup or an attribute value: & < > " '
/// become &amp; &lt; &gt; &quot; &#39;. Every other byte passes unchanged. For untrusted
/// values that a program places into properties or snippets; no component calls it.
std::string WlEscapeHTML(const std::string& text);

namespace WlMiscTools {
/// The unit's palette registration: it offers no component, so it registers nothing.
void Register();
}  // namespace WlMiscTools

}  // namespace webloom
