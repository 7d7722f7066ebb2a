#include "webloom/vcl/graphics/FontEngine.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "webloom/vcl/Exception.h"
#include "webloom/vcl/StrUtils.h"

namespace vcl {

namespace {

constexpr int kMaxHeight = 1000;
constexpr int kDefaultHeight = -11;  // the character height of a font whose height is 0
constexpr std::size_t kMaxCachedGlyphs = 20000;

/// One opened face, with what fontconfig could not match and FreeType must imitate.
struct Face {
  FT_Face Handle = nullptr;
  std::string File;
  bool SynthesizeBold = false;
  bool SynthesizeItalic = false;
  // Design metrics in font units: the cell is WinAscent + WinDescent.
  int UnitsPerEm = 0;
  int WinAscent = 0;
  int WinDescent = 0;
  int UnderlinePosition = 0;  // below the baseline, positive downwards
  int UnderlineThickness = 0;
  int StrikeOutPosition = 0;  // above the baseline
  int StrikeOutThickness = 0;
};

/// A face at one size: the FreeType char size and the metrics in pixels.
struct Sized {
  Face* Source = nullptr;  // the face, owned by the engine
  FT_F26Dot6 Ppem = 0;     // em size in 1/64 pixel
  TFontMetrics Metrics;
  int UnderlineTop = 0, UnderlineThickness = 1;  // relative to the baseline
  int StrikeOutTop = 0, StrikeOutThickness = 1;
};

/// A rendered glyph: one bit per pixel, rows of Pitch bytes, most significant bit first.
struct Glyph {
  int Advance = 0;
  int Left = 0, Top = 0;  // bitmap origin relative to the pen on the baseline
  int Width = 0, Rows = 0, Pitch = 0;
  std::vector<unsigned char> Bits;
};

int Round(double value) { return static_cast<int>(std::lround(value)); }

}  // namespace

struct TFontEngine::Impl {
  std::mutex Lock;
  FcConfig* Config = nullptr;
  FT_Library Library = nullptr;
  std::map<std::tuple<std::string, bool, bool>, std::unique_ptr<Face>> Faces;
  std::unordered_map<std::uint64_t, Glyph> Glyphs;
  std::map<const Face*, int> FaceIds;

  Impl() {
    Config = FcInitLoadConfigAndFonts();
    if (!Config) throw Exception("Cannot load the fontconfig configuration");
    if (FT_Init_FreeType(&Library) != 0) {
      FcConfigDestroy(Config);
      throw Exception("Cannot initialise the FreeType library");
    }
  }

  ~Impl() {
    for (auto& [key, face] : Faces) FT_Done_Face(face->Handle);
    FT_Done_FreeType(Library);
    FcConfigDestroy(Config);
  }

  Face& OpenFace(const TFontSpec& font) {
    const bool bold = font.Style & fsBold, italic = font.Style & fsItalic;
    auto key = std::make_tuple(UpperCase(font.Name), bold, italic);
    if (auto found = Faces.find(key); found != Faces.end()) return *found->second;

    FcPattern* pattern = FcPatternCreate();
    if (!font.Name.empty())
      FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(font.Name.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(Config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(Config, pattern, &result);
    FcPatternDestroy(pattern);
    FcChar8* file = nullptr;
    int index = 0, weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
    if (!match || FcPatternGetString(match, FC_FILE, 0, &file) != FcResultMatch) {
      if (match) FcPatternDestroy(match);
      throw Exception("Cannot find a font for the face \"" + font.Name +
                      "\": fontconfig knows no scalable font (install fonts-liberation)");
    }
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
    FcPatternGetInteger(match, FC_SLANT, 0, &slant);
    auto face = std::make_unique<Face>();
    face->File = reinterpret_cast<const char*>(file);
    FcPatternDestroy(match);

    if (FT_New_Face(Library, face->File.c_str(), index, &face->Handle) != 0)
      throw Exception("Cannot open the font file \"" + face->File + "\" for the face \"" +
                      font.Name + "\"");
    FT_Face handle = face->Handle;
    if (!FT_IS_SCALABLE(handle) || handle->units_per_EM == 0) {
      FT_Done_Face(handle);
      throw Exception("The font file \"" + face->File + "\" found for the face \"" + font.Name +
                      "\" is not scalable");
    }
    face->SynthesizeBold = bold && weight < FC_WEIGHT_DEMIBOLD;
    face->SynthesizeItalic = italic && slant == FC_SLANT_ROMAN;
    face->UnitsPerEm = handle->units_per_EM;
    face->WinAscent = handle->ascender;
    face->WinDescent = -handle->descender;
    face->UnderlinePosition = -handle->underline_position;
    face->UnderlineThickness = handle->underline_thickness;
    face->StrikeOutPosition = face->UnitsPerEm / 4;
    face->StrikeOutThickness = face->UnderlineThickness;
    if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(handle, FT_SFNT_OS2));
        os2 && os2->version != 0xFFFF) {
      if (os2->usWinAscent + os2->usWinDescent > 0) {
        face->WinAscent = os2->usWinAscent;
        face->WinDescent = os2->usWinDescent;
      }
      if (os2->yStrikeoutSize > 0) {
        face->StrikeOutPosition = os2->yStrikeoutPosition;
        face->StrikeOutThickness = os2->yStrikeoutSize;
      }
    }
    if (face->WinAscent + face->WinDescent <= 0) {
      face->WinAscent = face->UnitsPerEm * 4 / 5;
      face->WinDescent = face->UnitsPerEm / 5;
    }
    FaceIds.emplace(face.get(), static_cast<int>(FaceIds.size()));
    return *Faces.emplace(std::move(key), std::move(face)).first->second;
  }

  Sized Size(const TFontSpec& font) {
    Sized sized;
    sized.Source = &OpenFace(font);
    const Face& face = *sized.Source;
    const double cellUnits = face.WinAscent + face.WinDescent;
    int height = font.Height == 0 ? kDefaultHeight : font.Height;
    height = std::clamp(height, -kMaxHeight, kMaxHeight);
    TFontMetrics& m = sized.Metrics;
    double ppem = 0;
    if (height > 0) {
      ppem = height * face.UnitsPerEm / cellUnits;
      m.Height = height;
      m.Ascent = Round(height * face.WinAscent / cellUnits);
      m.Descent = height - m.Ascent;
    } else {
      ppem = -height;
      m.Ascent = Round(ppem * face.WinAscent / face.UnitsPerEm);
      m.Descent = Round(ppem * face.WinDescent / face.UnitsPerEm);
      m.Height = m.Ascent + m.Descent;
    }
    m.InternalLeading = std::max(0, m.Height - Round(ppem));
    sized.Ppem = std::max<FT_F26Dot6>(1, std::lround(ppem * 64));
    const double scale = ppem / face.UnitsPerEm;
    sized.UnderlineThickness = std::max(1, Round(face.UnderlineThickness * scale));
    sized.UnderlineTop = std::max(1, Round(face.UnderlinePosition * scale));
    if (sized.UnderlineTop + sized.UnderlineThickness > m.Descent)
      sized.UnderlineTop = std::max(0, m.Descent - sized.UnderlineThickness);
    sized.StrikeOutThickness = std::max(1, Round(face.StrikeOutThickness * scale));
    sized.StrikeOutTop = -Round(face.StrikeOutPosition * scale);
    return sized;
  }

  const Glyph& LoadGlyph(const Sized& sized, unsigned char byte) {
    const std::uint64_t key = (static_cast<std::uint64_t>(FaceIds.at(sized.Source)) << 40) |
                              (static_cast<std::uint64_t>(sized.Ppem) << 8) | byte;
    if (auto found = Glyphs.find(key); found != Glyphs.end()) return found->second;
    if (Glyphs.size() >= kMaxCachedGlyphs) Glyphs.clear();

    Glyph glyph;
    FT_Face handle = sized.Source->Handle;
    if (FT_Set_Char_Size(handle, 0, sized.Ppem, 72, 72) == 0 &&
        FT_Load_Glyph(handle, FT_Get_Char_Index(handle, byte), FT_LOAD_TARGET_MONO) == 0) {
      FT_GlyphSlot slot = handle->glyph;
      if (sized.Source->SynthesizeItalic) FT_GlyphSlot_Oblique(slot);
      if (sized.Source->SynthesizeBold) FT_GlyphSlot_Embolden(slot);
      glyph.Advance = static_cast<int>((slot->advance.x + 32) >> 6);
      if (FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) == 0 &&
          slot->bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
        const FT_Bitmap& bitmap = slot->bitmap;
        glyph.Left = slot->bitmap_left;
        glyph.Top = slot->bitmap_top;
        glyph.Width = static_cast<int>(bitmap.width);
        glyph.Rows = static_cast<int>(bitmap.rows);
        glyph.Pitch = (glyph.Width + 7) / 8;
        glyph.Bits.resize(static_cast<std::size_t>(glyph.Pitch) * glyph.Rows);
        for (int row = 0; row < glyph.Rows; ++row)
          std::copy_n(bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch, glyph.Pitch,
                      glyph.Bits.begin() + static_cast<std::ptrdiff_t>(row) * glyph.Pitch);
      }
    }
    return Glyphs.emplace(key, std::move(glyph)).first->second;
  }

  int Width(const Sized& sized, std::string_view text) {
    long width = 0;
    for (unsigned char byte : text) width += LoadGlyph(sized, byte).Advance;
    return static_cast<int>(std::min<long>(width, 1L << 30));
  }
};

TFontEngine& TFontEngine::Instance() {
  static TFontEngine engine;
  return engine;
}

TFontEngine::TFontEngine() : FImpl(std::make_unique<Impl>()) {}
TFontEngine::~TFontEngine() = default;

int TFontEngine::TextWidth(const TFontSpec& font, std::string_view text) {
  std::lock_guard guard(FImpl->Lock);
  return FImpl->Width(FImpl->Size(font), text);
}

TFontMetrics TFontEngine::Metrics(const TFontSpec& font) {
  std::lock_guard guard(FImpl->Lock);
  return FImpl->Size(font).Metrics;
}

std::string TFontEngine::MatchedFile(const TFontSpec& font) {
  std::lock_guard guard(FImpl->Lock);
  return FImpl->OpenFace(font).File;
}

int TFontEngine::Render(const TFontSpec& font, std::string_view text, int x, int y,
                        const SpanSink& sink) {
  std::lock_guard guard(FImpl->Lock);
  const Sized sized = FImpl->Size(font);
  const long baseline = long{y} + sized.Metrics.Ascent;
  long pen = x;
  for (unsigned char byte : text) {
    const Glyph& glyph = FImpl->LoadGlyph(sized, byte);
    for (int row = 0; row < glyph.Rows; ++row) {
      const unsigned char* bits =
          glyph.Bits.data() + static_cast<std::ptrdiff_t>(row) * glyph.Pitch;
      const long top = baseline - glyph.Top + row;
      for (int column = 0; column < glyph.Width;) {
        if (!(bits[column >> 3] & (0x80 >> (column & 7)))) {
          ++column;
          continue;
        }
        int end = column + 1;
        while (end < glyph.Width && (bits[end >> 3] & (0x80 >> (end & 7)))) ++end;
        const long left = pen + glyph.Left;
        sink(top, left + column, left + end);
        column = end;
      }
    }
    pen += glyph.Advance;
  }
  const long width = pen - x;
  if (width > 0) {
    const auto bar = [&](int top, int thickness) {
      for (int row = 0; row < thickness; ++row) sink(baseline + top + row, x, pen);
    };
    if (font.Style & fsUnderline) bar(sized.UnderlineTop, sized.UnderlineThickness);
    if (font.Style & fsStrikeOut) bar(sized.StrikeOutTop, sized.StrikeOutThickness);
  }
  return static_cast<int>(std::min(width, 1L << 30));
}

int TextPixelWidth(std::string_view name, int height, TFontStyles style, std::string_view text) {
  return TFontEngine::Instance().TextWidth(TFontSpec{std::string(name), height, style}, text);
}

}  // namespace vcl
