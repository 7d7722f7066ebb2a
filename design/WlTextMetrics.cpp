// WlTextMetrics: widths and line heights of text as a browser sets it.
#include "webloom/design/WlTextMetrics.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include <algorithm>
#include <cmath>

#include "webloom/vcl/Exception.h"

namespace webloom {

// Owns the FreeType library and the fontconfig configuration. If fontconfig fails, FreeType is
// released before the throw, because the destructor does not run for an object whose constructor
// threw.
struct TWlFontMetrics::TLibrary {
  FT_Library Library = nullptr;
  FcConfig* Config = nullptr;
  TLibrary() {
    if (FT_Init_FreeType(&Library) != 0) throw vcl::Exception("cannot start FreeType");
    Config = FcInitLoadConfigAndFonts();
    if (!Config) {
      FT_Done_FreeType(Library);
      throw vcl::Exception("cannot load the fontconfig configuration");
    }
  }
  ~TLibrary() {
    FcConfigDestroy(Config);
    FT_Done_FreeType(Library);
  }
};

// One face file, read by FreeType and shaped through HarfBuzz in font units, so that
// widths do not depend on hinting at any one size.
class TWlFontMetrics::TFace {
 public:
  // hb_ft_face_create_referenced takes its own reference on FFace, so the local HarfBuzz face can
  // be released once the font holds it. A units_per_EM of 0 becomes 1000, so the scale and the
  // later divisions never use zero.
  TFace(FT_Library library, const std::string& file, int index) : FFile(file) {
    if (FT_New_Face(library, file.c_str(), index, &FFace) != 0)
      throw vcl::Exception("cannot read the font file " + file);
    hb_face_t* face = hb_ft_face_create_referenced(FFace);
    FFont = hb_font_create(face);
    hb_face_destroy(face);
    FUnitsPerEm = FFace->units_per_EM ? FFace->units_per_EM : 1000;
    // Setting the scale to units per em makes HarfBuzz report advances in font units. Width scales
    // them to pixels afterwards.
    hb_font_set_scale(FFont, FUnitsPerEm, FUnitsPerEm);
    FBuffer = hb_buffer_create();
  }
  ~TFace() {
    hb_buffer_destroy(FBuffer);
    hb_font_destroy(FFont);
    FT_Done_Face(FFace);
  }
  // Copying is deleted because the object owns raw FreeType and HarfBuzz handles that its
  // destructor frees.
  TFace(const TFace&) = delete;
  TFace& operator=(const TFace&) = delete;

  // The one buffer is reused, and it is cleared on each call. Each byte's index is its cluster.
  // Example: advances summing 1200 units in a face of 2048 units per em at 16 px give 1200 * 16 /
  // 2048 = 9.375 px.
  double Width(double pixelSize, std::string_view text) {
    if (text.empty()) return 0;
    hb_buffer_clear_contents(FBuffer);
    // Page bytes are Latin-1: each byte is its own code point.
    for (size_t i = 0; i < text.size(); ++i)
      hb_buffer_add(FBuffer, static_cast<unsigned char>(text[i]), static_cast<unsigned>(i));
    hb_buffer_set_content_type(FBuffer, HB_BUFFER_CONTENT_TYPE_UNICODE);
    // Direction, script and language are guessed from the text's code points, because none are set
    // explicitly.
    hb_buffer_guess_segment_properties(FBuffer);
    hb_shape(FFont, FBuffer, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(FBuffer, &count);
    double units = 0;
    for (unsigned i = 0; i < count; ++i) units += positions[i].x_advance;
    return units * pixelSize / FUnitsPerEm;
  }

  // The browser rounds ascent, descent and line gap to whole pixels, each on its own.
  int LineHeight(double pixelSize) const {
    // Example at 16 px with 2048 units per em, ascender 1854, descender -434 and height 2355:
    // ascent 14.48 rounds to 14, descent 3.39 to 3, and gap 67 units (0.52 px) to 1, giving 18. A
    // negative gap counts as 0.
    const double scale = pixelSize / FUnitsPerEm;
    const double ascent = FFace->ascender * scale, descent = -FFace->descender * scale;
    const double gap = std::max(0.0, (FFace->height - FFace->ascender + FFace->descender) * scale);
    return static_cast<int>(std::lround(ascent) + std::lround(descent) + std::lround(gap));
  }

  const std::string& File() const { return FFile; }

 private:
  std::string FFile;
  FT_Face FFace = nullptr;
  hb_font_t* FFont = nullptr;
  hb_buffer_t* FBuffer = nullptr;
  int FUnitsPerEm = 1000;
};

TWlFontMetrics::TWlFontMetrics() : FLibrary(std::make_unique<TLibrary>()) {}

TWlFontMetrics::~TWlFontMetrics() {
  FFaces.clear();  // faces go before the library that made them
}

// Faces are cached by family, bold and italic. The pixel size is not part of the key, because a
// face works in font units. Fontconfig's substitutions pick the closest installed file, which may
// belong to another family. Only a match with no file path throws, and then the cache is left
// unchanged.
TWlFontMetrics::TFace& TWlFontMetrics::FaceOf(const TWlTextStyle& style) {
  auto key = std::make_tuple(style.Family, style.Bold, style.Italic);
  auto found = FFaces.find(key);
  if (found != FFaces.end()) return *found->second;

  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(style.Family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, style.Bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, style.Italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcConfigSubstitute(FLibrary->Config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(FLibrary->Config, pattern, &result);
  // The query pattern is released once matched. The match is released only after its file path has
  // been copied out, because file points into it.
  FcPatternDestroy(pattern);
  FcChar8* file = nullptr;
  int index = 0;
  std::string path;
  if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
    path = reinterpret_cast<const char*>(file);
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
  }
  if (match) FcPatternDestroy(match);
  if (path.empty()) throw vcl::Exception("no installed font for the family '" + style.Family + "'");
  auto face = std::make_unique<TFace>(FLibrary->Library, path, index);
  // The reference is taken before the move. Moving a unique_ptr does not move the face it points
  // to, so the reference stays valid inside the map.
  TFace& made = *face;
  FFaces.emplace(std::move(key), std::move(face));
  return made;
}

double TWlFontMetrics::Width(const TWlTextStyle& style, std::string_view text) {
  return FaceOf(style).Width(style.PixelSize, text);
}

int TWlFontMetrics::LineHeight(const TWlTextStyle& style) {
  return FaceOf(style).LineHeight(style.PixelSize);
}

std::string TWlFontMetrics::FaceFile(const TWlTextStyle& style) { return FaceOf(style).File(); }

// The size is clamped to 1..6 as in WlTextLineHeight. Size 3 gives 16 pixels.
double WlFontPixelSize(int size) {
  static constexpr double kSizes[] = {10, 13, 16, 18, 24, 32};
  return kSizes[std::clamp(size, 1, 6) - 1];
}

}  // namespace webloom
