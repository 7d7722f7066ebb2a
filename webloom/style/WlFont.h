// WlFont: how a piece of text looks on a web page.
//
// A font holds a list of faces, an HTML font size from 1 to 6, a colour and four style
// flags. It writes itself as a FONT tag around a text, is copied into the style
// optimizer's classes, and reports every change to its owner through OnChanged.
#pragma once

#include <cstdint>
#include <string>

#include "webloom/vcl/Graphics.h"
#include "webloom/vcl/Object.h"
#include "webloom/vcl/Persistent.h"

namespace webloom {

/// Face list, size, colour and style flags of a text. Copies are made property by
/// property; there is no whole-object assignment.
class TWlFont : public vcl::TPersistent {
 public:
  /// The class's name in stored forms and messages.
  static constexpr const char* kClassName = "TWlFont";
  /// The published properties, the base class's first; the table is in the source.
  static const vcl::TPropList& Properties();

  TWlFont() = default;

  /// Change handler, called with the font as sender after every setter (also when the
  /// value did not change). Empty after construction; the owner installs it.
  vcl::TNotifyEvent OnChanged;

  const std::string& PrimaryFont() const { return FPrimaryFont; }
  /// Stores the name as given (no trimming, no case change).
  void SetPrimaryFont(const std::string& value);
  /// Fallback faces; may hold several comma-separated names.
  const std::string& SecondaryFonts() const { return FSecondaryFonts; }
  void SetSecondaryFonts(const std::string& value);
  /// The HTML font size, 1 to 6.
  std::int32_t GetFontSize() const { return FSize; }
  /// Clamps value to 1..6 and stores it.
  void SetFontSize(std::int32_t value);
  /// The text colour; clNone means that no colour is given.
  vcl::TColor Color() const { return FColor; }
  void SetColor(vcl::TColor value);
  bool Bold() const { return FBold; }
  void SetBold(bool value);
  bool Italic() const { return FItalic; }
  void SetItalic(bool value);
  bool Underline() const { return FUnderline; }
  void SetUnderline(bool value);
  bool Strikeout() const { return FStrikeout; }
  void SetStrikeout(bool value);

  /// Calls OnChanged with this font as sender, if a handler is installed.
  void HasChanged();
  /// Copies every published property of source through its setter, in the order of the
  /// property table; each setter reports its change.
  void CopyProperties(const TWlFont& source);

  /// The primary font, followed by "," and the secondary fonts when those are not empty.
  std::string GetFontString() const;
  /// Appends GetFontString() to html.
  void AppendFontString(std::string& html) const;
  /// text (not escaped) wrapped in B, I, U, S tags (B innermost) and one FONT tag:
  /// `<FONT SIZE="2" FACE="ARIAL,SYSTEM" COLOR="000000" >text</FONT>`. Without a colour
  /// the COLOR attribute is left out and both blanks around it stay.
  std::string CreateHTMLText(const std::string& text) const;
  /// CreateHTMLText in two halves for a text appended in between: the opening FONT and
  /// style tags, then the closing ones.
  void AppendHTMLTextStart(std::string& html) const;
  void AppendHTMLTextEnd(std::string& html) const;
  /// Whether both fonts describe the same look: faces compared byte by byte (case
  /// matters), size, colour and the four flags. The change handler is not compared.
  bool isEqual(const TWlFont& other) const;

 private:
  std::string FPrimaryFont = "ARIAL";
  std::string FSecondaryFonts = "SYSTEM";
  std::int32_t FSize = 2;
  vcl::TColor FColor = vcl::clBlack;
  bool FBold = false;
  bool FItalic = false;
  bool FUnderline = false;
  bool FStrikeout = false;
};

}  // namespace webloom
