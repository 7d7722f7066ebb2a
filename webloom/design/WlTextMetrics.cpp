// WlTextMetrics: widths and line heights of text as a browser sets it.
#include "webloom/design/WlTextMetrics.h"

#include <hb-ot.h>
#include <hb.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

#include "webloom/vcl/Exception.h"
#include "webloom/vcl/StrUtils.h"
#include "webloom/vcl/graphics/FontEngine.h"

namespace webloom {

// One face file, shaped through HarfBuzz in font units, so that widths do not depend on
// hinting at any one size.
class TWlFontMetrics::TFace {
 public:
  TFace(const std::string& file, int index) : FFile(file) {
    hb_blob_t* blob = hb_blob_create_from_file_or_fail(file.c_str());
    if (!blob) throw vcl::Exception("cannot read the font file " + vcl::Abbreviated(file));
    hb_face_t* face = hb_face_create(blob, static_cast<unsigned>(std::max(index, 0)));
    hb_blob_destroy(blob);
    FUnitsPerEm = static_cast<int>(hb_face_get_upem(face));
    if (FUnitsPerEm <= 0) FUnitsPerEm = 1000;
    FFont = hb_font_create(face);
    hb_face_destroy(face);
    hb_font_set_scale(FFont, FUnitsPerEm, FUnitsPerEm);
    hb_font_extents_t extents{};
    hb_font_get_h_extents(FFont, &extents);
    FAscent = extents.ascender;
    FDescent = -extents.descender;
    FLineGap = std::max<hb_position_t>(0, extents.line_gap);
    FBuffer = hb_buffer_create();
  }
  ~TFace() {
    hb_buffer_destroy(FBuffer);
    hb_font_destroy(FFont);
  }
  TFace(const TFace&) = delete;
  TFace& operator=(const TFace&) = delete;

  double Width(double pixelSize, std::string_view text, TWlAdvances advances) {
    if (text.empty()) return 0;
    const double scale = pixelSize / FUnitsPerEm;
    if (advances == TWlAdvances::AppUnits) return Shape(text, scale, true, 1.0 / 60).second;
    const double exact = Shape(text, scale, true, 1).first;
    if (advances == TWlAdvances::Exact) return exact;
    // Whole-pixel advances (of hinted glyphs), with the kerning between them kept exact.
    const auto [unkerned, rounded] = Shape(text, scale, false, 1);
    return rounded + exact - unkerned;
  }

  // The width of one word (or blank) shaped alone. Text set word by word repeats its
  // words, and a line is measured many times as it is broken, so each word's width is
  // kept, up to kMaxWords of them (then all are dropped and measured again as needed).
  double WordWidth(double pixelSize, std::string_view word, TWlAdvances advances) {
    FKey.assign(word);
    FKey.append(reinterpret_cast<const char*>(&pixelSize), sizeof pixelSize);
    FKey += static_cast<char>(advances);
    if (const auto found = FWords.find(FKey); found != FWords.end()) return found->second;
    if (FWords.size() >= kMaxWords) FWords.clear();
    const double width = Width(pixelSize, word, advances);
    FWords.emplace(FKey, width);
    return width;
  }

  // text shaped with or without kerning: its advances summed in pixels, and summed after
  // rounding each to a multiple of unit pixels.
  std::pair<double, double> Shape(std::string_view text, double scale, bool kerning, double unit) {
    hb_buffer_clear_contents(FBuffer);
    // Page bytes are Latin-1: each byte is its own code point.
    for (size_t i = 0; i < text.size(); ++i)
      hb_buffer_add(FBuffer, static_cast<unsigned char>(text[i]), static_cast<unsigned>(i));
    hb_buffer_set_content_type(FBuffer, HB_BUFFER_CONTENT_TYPE_UNICODE);
    hb_buffer_guess_segment_properties(FBuffer);
    const hb_feature_t noKerning{HB_TAG('k', 'e', 'r', 'n'), 0, 0, static_cast<unsigned>(-1)};
    hb_shape(FFont, FBuffer, kerning ? nullptr : &noKerning, kerning ? 0 : 1);
    unsigned count = 0;
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(FBuffer, &count);
    double exact = 0, rounded = 0;
    for (unsigned i = 0; i < count; ++i) {
      exact += positions[i].x_advance * scale;
      rounded += std::round(positions[i].x_advance * scale / unit) * unit;
    }
    return {exact, rounded};
  }

  // Chromium and WebKit round ascent, descent and line gap to whole pixels, each on its
  // own; Firefox rounds ascent and descent up and leaves the line gap out.
  int LineHeight(double pixelSize, bool ceilMetrics) const {
    const double scale = pixelSize / FUnitsPerEm;
    // Firefox takes them from FreeType, in 1/64 pixels, and rounds those up.
    auto up = [scale](hb_position_t units) {
      return std::ceil(std::round(units * scale * 64) / 64);
    };
    if (ceilMetrics) return static_cast<int>(up(FAscent) + up(FDescent));
    return static_cast<int>(std::lround(FAscent * scale) + std::lround(FDescent * scale) +
                            std::lround(FLineGap * scale));
  }

  TWlFaceMetrics Metrics(double pixelSize) const {
    const double scale = pixelSize / FUnitsPerEm;
    hb_face_t* face = hb_font_get_face(FFont);
    TWlFaceMetrics metrics;
    hb_codepoint_t glyph = 0;
    if (hb_font_get_nominal_glyph(FFont, '0', &glyph))
      metrics.ZeroWidth = hb_font_get_glyph_h_advance(FFont, glyph) * scale;
    hb_codepoint_t wide = 0;  // the missing-glyph box when the face has no such glyph
    hb_font_get_nominal_glyph(FFont, 0x6C34, &wide);
    metrics.WideGlyphWidth = hb_font_get_glyph_h_advance(FFont, wide) * scale;
    // OS/2 xAvgCharWidth, hhea advanceWidthMax and the head table's box, read from the
    // tables themselves: HarfBuzz has no call for the first two.
    auto read16 = [face](hb_tag_t tag, unsigned offset, bool isSigned) -> std::optional<int> {
      hb_blob_t* blob = hb_face_reference_table(face, tag);
      unsigned length = 0;
      const char* data = hb_blob_get_data(blob, &length);
      std::optional<int> value;
      if (data && length >= offset + 2) {
        const unsigned raw = static_cast<unsigned char>(data[offset]) << 8 |
                             static_cast<unsigned char>(data[offset + 1]);
        value = isSigned ? static_cast<int16_t>(raw) : static_cast<int>(raw);
      }
      hb_blob_destroy(blob);
      return value;
    };
    metrics.AverageWidth = read16(HB_TAG('O', 'S', '/', '2'), 2, true).value_or(0) * scale;
    if (metrics.AverageWidth <= 0) metrics.AverageWidth = metrics.ZeroWidth;
    metrics.MaxAdvance = read16(HB_TAG('h', 'h', 'e', 'a'), 10, false).value_or(0) * scale;
    const auto xMin = read16(HB_TAG('h', 'e', 'a', 'd'), 36, true);
    const auto xMax = read16(HB_TAG('h', 'e', 'a', 'd'), 40, true);
    if (xMin && xMax) metrics.BoxWidth = (*xMax - *xMin) * scale;
    return metrics;
  }

  const std::string& File() const { return FFile; }

 private:
  static constexpr size_t kMaxWords = 1 << 16;

  std::string FFile;
  std::unordered_map<std::string, double> FWords;  // by word, pixel size and rounding
  std::string FKey;                                // FWords' key being looked up
  hb_font_t* FFont = nullptr;
  hb_buffer_t* FBuffer = nullptr;
  int FUnitsPerEm = 1000;
  hb_position_t FAscent = 0, FDescent = 0, FLineGap = 0;
};

TWlFontMetrics::TWlFontMetrics() = default;
TWlFontMetrics::~TWlFontMetrics() = default;

TWlFontMetrics::TFace& TWlFontMetrics::FaceOf(const TWlTextStyle& style) {
  if (FLast && style.Family == FLastFamily && style.Bold == FLastBold &&
      style.Italic == FLastItalic)
    return *FLast;
  // The engine remembers what each family name resolves to, within its bound; the faces
  // here are kept by the file, so thousands of names that fall back on one font share it.
  const vcl::TFontSpec spec{style.Family, 0,
                            (style.Bold ? vcl::fsBold : 0u) | (style.Italic ? vcl::fsItalic : 0u)};
  vcl::TFontFile where = vcl::TFontEngine::Instance().Resolve(spec);
  if (where.File.empty())
    throw vcl::Exception("no installed font for the family '" + vcl::Abbreviated(style.Family) +
                         "'");
  auto key = std::make_pair(std::move(where.File), where.Index);
  auto found = FFaces.find(key);
  if (found == FFaces.end()) {
    FLast = nullptr;
    if (FFaces.size() >= MaxFaces) FFaces.clear();
    auto face = std::make_unique<TFace>(key.first, key.second);
    found = FFaces.emplace(std::move(key), std::move(face)).first;
  }
  // The style asked last, kept so that the runs of one text do not ask the engine again.
  FLast = found->second.get();
  FLastFamily = style.Family;
  FLastBold = style.Bold;
  FLastItalic = style.Italic;
  return *FLast;
}

double TWlFontMetrics::Width(const TWlTextStyle& style, std::string_view text) {
  TFace& face = FaceOf(style);
  if (!style.WordsAlone) return face.Width(style.PixelSize, text, style.Advances);
  double width = 0;
  for (size_t at = 0; at < text.size();) {
    size_t stop = at + 1;
    if (text[at] != ' ')
      while (stop < text.size() && text[stop] != ' ') ++stop;
    width += face.WordWidth(style.PixelSize, text.substr(at, stop - at), style.Advances);
    at = stop;
  }
  return width;
}

int TWlFontMetrics::LineHeight(const TWlTextStyle& style) {
  return FaceOf(style).LineHeight(style.PixelSize, style.CeilLineMetrics);
}

TWlFaceMetrics TWlFontMetrics::FaceMetrics(const TWlTextStyle& style) {
  return FaceOf(style).Metrics(style.PixelSize);
}

TWlFaceMetrics TWlTextMetrics::FaceMetrics(const TWlTextStyle& style) {
  TWlFaceMetrics metrics;
  metrics.ZeroWidth = Width(style, "0");
  metrics.AverageWidth = Width(style, "x");
  metrics.MaxAdvance = metrics.BoxWidth = Width(style, "W");
  return metrics;
}

std::string TWlFontMetrics::FaceFile(const TWlTextStyle& style) { return FaceOf(style).File(); }

double WlFontPixelSize(int size) {
  static constexpr double kSizes[] = {10, 13, 16, 18, 24, 32};
  return kSizes[std::clamp(size, 1, 6) - 1];
}

}  // namespace webloom
