// WlTextWrap: how the browser breaks a text element's HTML into lines at a width.
//
// The text is the HTML a text element writes inside its FONT tag: lines of text with
// "<br>" after each when AutoLineBreak is on, run together when it is off. The browser
// collapses blanks, breaks after a blank (or a hyphen inside a word) wherever the next
// piece no longer fits, and never inside a word: a word wider than the cell widens its
// column. Tags are skipped except <br>, which ends a line, and <B>/<STRONG>, <I>/<EM>,
// which switch to the bold and italic faces; &amp;, &lt;, &gt;, &quot;, &nbsp; and
// numeric references stand for their character.
#pragma once

#include <string>
#include <string_view>

#include "webloom/design/WlTextMetrics.h"

namespace webloom {

/// The lines a text takes and the piece that decides its width.
struct TWlTextLayout {
  int Lines = 0;           ///< line boxes, forced and wrapped
  int Height = 0;          ///< Lines times the line height of the text's style
  double WidestWord = 0;   ///< pixels of the widest piece that cannot be broken
  std::string WidestText;  ///< that piece, as the browser shows it
  double WrapWidth = 0;    ///< the width the lines were broken at: the given one, or
                           ///< the widest piece when that is wider
  double Unwrapped = 0;    ///< pixels of the widest paragraph set on one line: the width
                           ///< the text takes when nothing makes it wrap
};

/// The text a browser shows for html on one line: tags skipped, references resolved,
/// blanks collapsed, none at either end (the label of an OPTION).
std::string WlShownText(std::string_view html);

/// Breaks html, set in style, into lines of at most width pixels as the browser does; an
/// engine that breaks after a slash inside a word (Firefox) sets breakAfterSlash.
TWlTextLayout WlWrapText(TWlTextMetrics& metrics, const TWlTextStyle& style, std::string_view html,
                         double width, bool breakAfterSlash = false);

}  // namespace webloom
