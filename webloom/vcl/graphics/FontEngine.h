// FontEngine: finds faces through fontconfig, and measures and renders text with FreeType.
//
// One engine serves the whole process (`TFontEngine::Instance`): it keeps the fontconfig
// configuration, the faces it opened and a cache of rendered glyphs. Measuring and drawing
// go through the same glyph loading, so a width measured here is the width drawn.
//
// What it keeps is bounded, however many face names a form (or a long-running designer)
// asks for: a face name is resolved through fontconfig to a font file and face index, and
// faces are opened once per file and index, whatever the names that lead there (thousands
// of unknown names share the one fallback face). The names remembered with their answer,
// the open faces and the rendered glyphs each have a limit (TFontCacheLimits); past it the
// least recently used name or face is forgotten, or the glyph cache starts again. Text is a
// single-byte string read as Latin-1; glyphs are rendered without antialiasing (one bit per
// pixel), so text drawn on a bitmap uses the font colour only.
//
// Heights follow the class library's rule: a positive height is the cell height in pixels
// (ascent plus descent, internal leading included), a negative height the character height
// (the em size), 0 the default font height. Heights are limited to 1000 pixels either way.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace vcl {

/// Style flags of a font; a set of them is a TFontStyles bit mask.
enum TFontStyle : unsigned { fsBold = 1u, fsItalic = 2u, fsUnderline = 4u, fsStrikeOut = 8u };
using TFontStyles = unsigned;

/// A face name, a height by the rule above and a style set: what text is measured in.
struct TFontSpec {
  std::string Name;
  int Height = 0;
  TFontStyles Style = 0;
};

/// Vertical metrics of a font at one height, in whole pixels.
struct TFontMetrics {
  int Ascent = 0;           ///< cell top to baseline
  int Descent = 0;          ///< baseline to cell bottom
  int Height = 0;           ///< the cell: Ascent + Descent
  int InternalLeading = 0;  ///< cell height minus the em size
};

/// How much the engine keeps at most (see docs/limits.md).
struct TFontCacheLimits {
  /// Face names remembered with the file they resolve to (least recently used forgotten);
  /// names longer than MaxNameBytes are resolved each time and never remembered.
  std::size_t Names = 512;
  /// Open faces, one per font file and face index (least recently used closed).
  std::size_t Faces = 32;
  /// Rendered glyphs, and the bytes of their bitmaps; past either the cache is emptied.
  std::size_t Glyphs = 20000;
  std::size_t GlyphBytes = 64u << 20;
  static constexpr std::size_t MaxNameBytes = 256;
};

/// The font file fontconfig gives for a face name and style, and the face in it.
struct TFontFile {
  std::string File;
  int Index = 0;
  bool operator==(const TFontFile&) const = default;
};

/// What the engine holds at one time, for tests and messages: face names remembered, open
/// faces, rendered glyphs and their bitmap bytes.
struct TFontCacheStats {
  std::size_t Names = 0;
  std::size_t Faces = 0;
  std::size_t Glyphs = 0;
  std::size_t GlyphBytes = 0;
};

/// Fontconfig and FreeType behind one lock.
class TFontEngine {
 public:
  /// The process's engine, created on first use.
  static TFontEngine& Instance();

  explicit TFontEngine(const TFontCacheLimits& limits = {});
  ~TFontEngine();
  TFontEngine(const TFontEngine&) = delete;
  TFontEngine& operator=(const TFontEngine&) = delete;

  /// Width in pixels of text: the sum of the glyphs' advances, as drawn.
  int TextWidth(const TFontSpec& font, std::string_view text);
  TFontMetrics Metrics(const TFontSpec& font);
  /// The file fontconfig chose for the face name and style (for messages and tests).
  std::string MatchedFile(const TFontSpec& font);
  /// The file and face index fontconfig chose for the face name and style.
  TFontFile Resolve(const TFontSpec& font);

  /// Receives the pixels of rendered text, one horizontal run [x0, x1) on row y at a time.
  using SpanSink = std::function<void(std::int64_t y, std::int64_t x0, std::int64_t x1)>;
  /// Renders text with the top-left corner of its cell at (x, y), underline and strike-out
  /// included; returns the width drawn, as TextWidth.
  int Render(const TFontSpec& font, std::string_view text, int x, int y, const SpanSink& sink);

  /// What the caches hold now.
  TFontCacheStats CacheStats();

 private:
  struct Impl;
  std::unique_ptr<Impl> FImpl;
};

/// Width in pixels of text in the face name at height (by the rule above) with the style.
int TextPixelWidth(std::string_view name, int height, TFontStyles style, std::string_view text);

}  // namespace vcl
