#include "webloom/vcl/graphics/FontEngine.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <list>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "webloom/vcl/Exception.h"
#include "webloom/vcl/StrUtils.h"

namespace vcl {

namespace {

constexpr int kMaxHeight = 1000;
constexpr int kDefaultHeight = -11;  // the character height of a font whose height is 0

/// One opened face: a font file and face index, shared by every name that resolves to it.
struct Face {
  FT_Face Handle = nullptr;
  std::uint64_t Id = 0;  // never reused: keys the glyph cache
  // Design metrics in font units: the cell is WinAscent + WinDescent.
  int UnitsPerEm = 0;
  int WinAscent = 0;
  int WinDescent = 0;
  int UnderlinePosition = 0;  // below the baseline, positive downwards
  int UnderlineThickness = 0;
  int StrikeOutPosition = 0;  // above the baseline
  int StrikeOutThickness = 0;
};

/// What a face name and style resolve to: the file and face, and what fontconfig could not
/// match and FreeType must imitate.
struct Resolved {
  TFontFile Where;
  bool SynthesizeBold = false;
  bool SynthesizeItalic = false;
};

/// A face at one size: the FreeType char size and the metrics in pixels.
struct Sized {
  Face* Source = nullptr;  // the face, owned by the engine, valid while the lock is held
  bool SynthesizeBold = false;
  bool SynthesizeItalic = false;
  FT_F26Dot6 Ppem = 0;  // em size in 1/64 pixel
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

/// A glyph's place in the cache: face, synthesized styles, size and byte.
struct GlyphKey {
  std::uint64_t FaceId;
  std::uint64_t SizeAndByte;  // ppem << 10 | synthesized styles << 8 | byte
  bool operator==(const GlyphKey&) const = default;
};

struct GlyphKeyHash {
  std::size_t operator()(const GlyphKey& key) const {
    return std::hash<std::uint64_t>{}(key.FaceId * 0x9E3779B97F4A7C15ull ^ key.SizeAndByte);
  }
};

/// A map that keeps at most a given number of entries, forgetting the least recently used.
template <typename Value>
class LruMap {
 public:
  explicit LruMap(std::size_t capacity) : FCapacity(std::max<std::size_t>(capacity, 1)) {}

  /// The value under key, now the most recently used; nullptr when there is none.
  Value* Find(const std::string& key) {
    const auto found = FIndex.find(key);
    if (found == FIndex.end()) return nullptr;
    FOrder.splice(FOrder.begin(), FOrder, found->second);
    return &found->second->second;
  }

  /// Whether a new entry would push out the least recently used one.
  bool Full() const { return FIndex.size() >= FCapacity; }
  /// The least recently used value (the map is not empty).
  Value& Oldest() { return FOrder.back().second; }
  void DropOldest() {
    FIndex.erase(FOrder.back().first);
    FOrder.pop_back();
  }

  /// Adds value under key (not present), dropping the least recently used entry when full.
  Value& Add(std::string key, Value value) {
    if (Full()) DropOldest();
    FOrder.emplace_front(std::move(key), std::move(value));
    FIndex.emplace(FOrder.front().first, FOrder.begin());
    return FOrder.front().second;
  }

  std::size_t Size() const { return FIndex.size(); }
  template <typename F>
  void ForEach(F each) {
    for (auto& entry : FOrder) each(entry.second);
  }

 private:
  using Entry = std::pair<std::string, Value>;
  std::size_t FCapacity;
  std::list<Entry> FOrder;  // most recently used first
  std::unordered_map<std::string_view, typename std::list<Entry>::iterator> FIndex;
};

int Round(double value) { return static_cast<int>(std::lround(value)); }

/// Why FreeType could not open a face, in words.
std::string FreeTypeReason(FT_Error error) {
  if (error == FT_Err_Out_Of_Memory) return "out of memory";
  if (error == FT_Err_Cannot_Open_Resource) return "the file cannot be opened";
  if (error == FT_Err_Unknown_File_Format) return "not a font file FreeType reads";
  std::string text = "FreeType error ";
  AppendInt(text, error);
  return text;
}

std::string Quoted(std::string_view text) { return "\"" + Abbreviated(text) + "\""; }

}  // namespace

struct TFontEngine::Impl {
  std::mutex Lock;
  TFontCacheLimits Limits;
  FcConfig* Config = nullptr;
  FT_Library Library = nullptr;
  LruMap<Resolved> Names;  // style flag and upper-case name -> what fontconfig answered
  LruMap<std::unique_ptr<Face>> Faces;  // file and face index -> the open face
  std::uint64_t NextFaceId = 0;
  std::unordered_map<GlyphKey, Glyph, GlyphKeyHash> Glyphs;
  std::size_t GlyphBytes = 0;

  explicit Impl(const TFontCacheLimits& limits)
      : Limits(limits), Names(limits.Names), Faces(limits.Faces) {
    Config = FcInitLoadConfigAndFonts();
    if (!Config) throw Exception("Cannot load the fontconfig configuration");
    if (FT_Init_FreeType(&Library) != 0) {
      FcConfigDestroy(Config);
      throw Exception("Cannot initialise the FreeType library");
    }
  }

  ~Impl() {
    Faces.ForEach([](std::unique_ptr<Face>& face) { FT_Done_Face(face->Handle); });
    FT_Done_FreeType(Library);
    FcConfigDestroy(Config);
  }

  // What fontconfig answers for the name and style.
  Resolved Match(const TFontSpec& font, bool bold, bool italic) {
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
      throw Exception("Cannot find a font for the face " + Quoted(font.Name) +
                      ": fontconfig knows no scalable font (install fonts-liberation)");
    }
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
    FcPatternGetInteger(match, FC_SLANT, 0, &slant);
    Resolved resolved;
    resolved.Where = {reinterpret_cast<const char*>(file), index};
    FcPatternDestroy(match);
    resolved.SynthesizeBold = bold && weight < FC_WEIGHT_DEMIBOLD;
    resolved.SynthesizeItalic = italic && slant == FC_SLANT_ROMAN;
    return resolved;
  }

  // The name's answer, remembered unless the name is too long to keep.
  Resolved Resolve(const TFontSpec& font) {
    const bool bold = font.Style & fsBold, italic = font.Style & fsItalic;
    if (font.Name.size() > TFontCacheLimits::MaxNameBytes) return Match(font, bold, italic);
    std::string key(1, static_cast<char>('0' + (bold ? 1 : 0) + (italic ? 2 : 0)));
    key += UpperCase(font.Name);
    if (const Resolved* found = Names.Find(key)) return *found;
    return Names.Add(std::move(key), Match(font, bold, italic));
  }

  // The open face of the file and index, opened (and the least recently used one closed)
  // when it is not open yet.
  Face& OpenFace(const TFontFile& where, const TFontSpec& font) {
    std::string key = std::to_string(where.Index) + ':' + where.File;
    if (std::unique_ptr<Face>* found = Faces.Find(key)) return **found;

    auto face = std::make_unique<Face>();
    if (const FT_Error error = FT_New_Face(Library, where.File.c_str(), where.Index, &face->Handle))
      throw Exception("Cannot open the font file " + Quoted(where.File) + " for the face " +
                      Quoted(font.Name) + ": " + FreeTypeReason(error));
    FT_Face handle = face->Handle;
    if (!FT_IS_SCALABLE(handle) || handle->units_per_EM == 0) {
      FT_Done_Face(handle);
      throw Exception("The font file " + Quoted(where.File) + " found for the face " +
                      Quoted(font.Name) + " is not scalable");
    }
    face->Id = NextFaceId++;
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
    if (Faces.Full()) CloseFace(*Faces.Oldest());
    return *Faces.Add(std::move(key), std::move(face));
  }

  // Closes the face and forgets its glyphs; the caller drops it from Faces.
  void CloseFace(const Face& face) {
    std::erase_if(Glyphs, [&](const auto& entry) {
      if (entry.first.FaceId != face.Id) return false;
      GlyphBytes -= entry.second.Bits.size();
      return true;
    });
    FT_Done_Face(face.Handle);
  }

  Sized Size(const TFontSpec& font) {
    Sized sized;
    const Resolved resolved = Resolve(font);
    sized.Source = &OpenFace(resolved.Where, font);
    sized.SynthesizeBold = resolved.SynthesizeBold;
    sized.SynthesizeItalic = resolved.SynthesizeItalic;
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
    const GlyphKey key{sized.Source->Id, (static_cast<std::uint64_t>(sized.Ppem) << 10) |
                                             (sized.SynthesizeBold ? 1u << 8 : 0u) |
                                             (sized.SynthesizeItalic ? 2u << 8 : 0u) | byte};
    if (auto found = Glyphs.find(key); found != Glyphs.end()) return found->second;

    Glyph glyph;
    FT_Face handle = sized.Source->Handle;
    if (FT_Set_Char_Size(handle, 0, sized.Ppem, 72, 72) == 0 &&
        FT_Load_Glyph(handle, FT_Get_Char_Index(handle, byte), FT_LOAD_TARGET_MONO) == 0) {
      FT_GlyphSlot slot = handle->glyph;
      if (sized.SynthesizeItalic) FT_GlyphSlot_Oblique(slot);
      if (sized.SynthesizeBold) FT_GlyphSlot_Embolden(slot);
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
    // Past either limit the cache starts again (a glyph in use is never dropped: each
    // caller is done with the previous glyph before it asks for the next).
    if (Glyphs.size() >= Limits.Glyphs || GlyphBytes + glyph.Bits.size() > Limits.GlyphBytes) {
      Glyphs.clear();
      GlyphBytes = 0;
    }
    GlyphBytes += glyph.Bits.size();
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

TFontEngine::TFontEngine(const TFontCacheLimits& limits) : FImpl(std::make_unique<Impl>(limits)) {}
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
  return FImpl->Resolve(font).Where.File;
}

TFontFile TFontEngine::Resolve(const TFontSpec& font) {
  std::lock_guard guard(FImpl->Lock);
  return FImpl->Resolve(font).Where;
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

TFontCacheStats TFontEngine::CacheStats() {
  std::lock_guard guard(FImpl->Lock);
  return {FImpl->Names.Size(), FImpl->Faces.Size(), FImpl->Glyphs.size(), FImpl->GlyphBytes};
}

int TextPixelWidth(std::string_view name, int height, TFontStyles style, std::string_view text) {
  return TFontEngine::Instance().TextWidth(TFontSpec{std::string(name), height, style}, text);
}

}  // namespace vcl
