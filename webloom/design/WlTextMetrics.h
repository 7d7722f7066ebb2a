// WlTextMetrics: widths and line heights of text as a browser sets it.
//
// The check measures text the way the browser lays it out: the face that fontconfig
// gives for the font's family, shaped with its kerning, at the browser's pixel size,
// with the browser's normal line height (ascent, descent and line gap, each rounded).
// The interface is small so that a test or another measuring layer can stand in for it.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace webloom {

/// How an engine rounds the advance of each glyph it sets.
enum class TWlAdvances {
  Exact,        ///< as the face gives them (Chromium)
  WholePixels,  ///< to whole pixels (hinted glyphs), the kerning between them exact (WebKit)
  AppUnits,     ///< kerning included, to 1/60 pixel (Firefox)
};

/// One face and size of text: the family as a page names it ("ARIAL"), and how the engine
/// that sets it rounds: its glyph advances, and whether it rounds the ascent and descent
/// of a line up and leaves out the line gap.
struct TWlTextStyle {
  std::string Family;
  double PixelSize = 16;
  bool Bold = false;
  bool Italic = false;
  TWlAdvances Advances = TWlAdvances::Exact;
  bool CeilLineMetrics = false;
  /// Whether text is shaped word by word, each blank alone, so that no kerning reaches
  /// across a blank (text on the page in Firefox and WebKit, drop-down labels in Chromium
  /// and Firefox); as one run otherwise.
  bool WordsAlone = false;
};

/// What an engine reads from a face to size controls, in pixels at the style's size.
struct TWlFaceMetrics {
  double AverageWidth = 0;  ///< the face's own average character width (OS/2 table)
  double ZeroWidth = 0;     ///< the advance of '0'
  double MaxAdvance = 0;    ///< the widest advance of any glyph
  double BoxWidth = 0;      ///< the width of the box that holds every glyph
  /// The advance of the glyph for U+6C34 (the missing-glyph box when the face has none):
  /// a face whose average equals it gives the average of wide CJK glyphs.
  double WideGlyphWidth = 0;
};

/// Measures runs of text in one style.
class TWlTextMetrics {
 public:
  virtual ~TWlTextMetrics() = default;
  /// The advance width in pixels of text (Latin-1 bytes) shaped as one run, or word by
  /// word when the style says so.
  virtual double Width(const TWlTextStyle& style, std::string_view text) = 0;
  /// The height in pixels of one line of the style's font.
  virtual int LineHeight(const TWlTextStyle& style) = 0;
  /// The face's metrics for sizing controls; by default read off the widths of a few
  /// characters, for measuring layers that have no face to read.
  virtual TWlFaceMetrics FaceMetrics(const TWlTextStyle& style);
};

/// Measures with the installed fonts: the class library's font engine picks the face
/// through fontconfig, HarfBuzz shapes the text in the face's own units, as the browser
/// does (the engine's own widths are whole pixels of hinted glyphs, for drawing). A face
/// is loaded once per font file and face index, whatever the family names that resolve to
/// it; at most MaxFaces are kept (past that they are all dropped and loaded again as
/// needed), and family names are resolved through the engine's bounded cache.
class TWlFontMetrics final : public TWlTextMetrics {
 public:
  TWlFontMetrics();
  ~TWlFontMetrics() override;
  TWlFontMetrics(const TWlFontMetrics&) = delete;
  TWlFontMetrics& operator=(const TWlFontMetrics&) = delete;

  double Width(const TWlTextStyle& style, std::string_view text) override;
  int LineHeight(const TWlTextStyle& style) override;
  TWlFaceMetrics FaceMetrics(const TWlTextStyle& style) override;

  /// The file fontconfig gives for the style's family and weight (for messages and tests).
  std::string FaceFile(const TWlTextStyle& style);

  /// Faces loaded at most at one time.
  static constexpr std::size_t MaxFaces = 32;
  /// The faces loaded now (for tests).
  std::size_t FaceCount() const { return FFaces.size(); }

 private:
  class TFace;
  TFace& FaceOf(const TWlTextStyle& style);

  std::map<std::pair<std::string, int>, std::unique_ptr<TFace>> FFaces;  // by file and index
  TFace* FLast = nullptr;  // the face of the style asked last
  std::string FLastFamily;
  bool FLastBold = false, FLastItalic = false;
};

/// The pixel size a browser gives to FONT SIZE size (1 to 6): 10, 13, 16, 18, 24, 32.
double WlFontPixelSize(int size);

}  // namespace webloom
