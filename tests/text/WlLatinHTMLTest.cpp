/*
 * Tests two HTML text helpers by exact output. WlMakeLatinHTML replaces each byte from 160 to 255
 * with a named entity and leaves every lower byte, markup included, as it is. WlEscapeHTML escapes
 * the five markup characters and passes every other byte through. The last test shows that the
 * order of the two calls matters.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "webloom/text/WlMiscTools.h"

namespace webloom {
namespace {

TEST(WlMakeLatinHTML, Cases) {
  struct Case {
    std::string text, expected;
  };
  // Only bytes from 160 up are converted. ASCII, existing entities, "<b>" and the bytes 0x80..0x9F
  // and 0x01 come back byte for byte.
  for (const Case& c : std::vector<Case>{
           {"", ""},
           {"plain ASCII, 1 < 2 & 3 > 2 \"q\"", "plain ASCII, 1 < 2 & 3 > 2 \"q\""},
           {"\xE9", "&eacute"},
           {"caf\xE9 au lait", "caf&eacute au lait"},
           {"\xA0", "&nbsp"},
           {"\xA3", "&pound"},
           {"\xA9", "&copy"},
           {"\xAD", "&shy"},
           {"\xB2", "&sup2"},
           {"\xBC", "&frac14"},
           {"\xC6", "&AElig"},
           {"\xD0", "&ETH"},
           {"\xD7", "&times"},
           {"\xDE", "&THORN"},
           {"\xDF", "&szlig"},
           {"\xF7", "&divide"},
           {"\xFF", "&yuml"},
           {"\xC4\xD6\xDC\xE4\xF6\xFC", "&Auml&Ouml&Uuml&auml&ouml&uuml"},
           {"&amp; <b>", "&amp; <b>"},
           {"\x80\x9F\x01", "\x80\x9F\x01"},
       }) {
    EXPECT_EQ(WlMakeLatinHTML(c.text), c.expected) << c.text;
  }
}

TEST(WlMakeLatinHTML, WholeTable) {
  std::set<std::string> names;
  // Each of the 256 single-byte strings is checked. Below 160 the byte is returned alone; from 160
  // up an entity comes back.
  for (int code = 0; code < 256; ++code) {
    const std::string text(1, static_cast<char>(code));
    const std::string html = WlMakeLatinHTML(text);
    if (code < 160) {
      EXPECT_EQ(html, text) << code;
      continue;
    }
    // Three bytes is the shortest entity, '&' and two letters. Checking the length first keeps
    // html[0] from reading an empty result.
    ASSERT_GE(html.size(), 3u) << code;
    EXPECT_EQ(html[0], '&') << code;
    for (std::size_t i = 1; i < html.size(); ++i)
      EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(html[i]))) << code;
    // Converting again changes nothing: the names are plain ASCII.
    EXPECT_EQ(WlMakeLatinHTML(html), html) << code;
    names.insert(html);
  }
  // 96 is 256 minus 160, so each converted byte has a name of its own and no two bytes share one.
  EXPECT_EQ(names.size(), 96u);
}

TEST(WlEscapeHTML, Cases) {
  struct Case {
    std::string text, expected;
  };
  // Only &, <, >, " and ' change. A '&' of an existing entity is escaped again, and high bytes,
  // CR, LF, tab and NUL pass through.
  for (const Case& c : std::vector<Case>{
           {"", ""},
           {"plain text 123", "plain text 123"},
           {"a & b", "a &amp; b"},
           {"<script>x()</script>", "&lt;script&gt;x()&lt;/script&gt;"},
           {"\" onmouseover=\"x", "&quot; onmouseover=&quot;x"},
           {"it's", "it&#39;s"},
           {"&amp;", "&amp;amp;"},
           {"caf\xE9\x80\r\n\t", "caf\xE9\x80\r\n\t"},
           {std::string("a\0b", 3), std::string("a\0b", 3)},
       }) {
    EXPECT_EQ(WlEscapeHTML(c.text), c.expected) << c.text;
  }
}

// Untrusted Latin-1 text is escaped first and converted second; the other order would
// escape the "&" of every entity the conversion wrote.
TEST(WlEscapeHTML, ThenMakeLatinHTML) {
  EXPECT_EQ(WlMakeLatinHTML(WlEscapeHTML("<caf\xE9 & cr\xE8me>")),
            "&lt;caf&eacute &amp; cr&egraveme&gt;");
  EXPECT_EQ(WlEscapeHTML(WlMakeLatinHTML("caf\xE9")), "caf&amp;eacute");
}

}  // namespace
}  // namespace webloom
