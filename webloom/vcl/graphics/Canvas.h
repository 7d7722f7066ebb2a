// Canvas: the drawing surface every control paints on, with its pen, brush and font.
//
// TCanvas is an interface: the pixel canvas of a bitmap (BitmapCanvas) draws, the recording
// canvas (RecordingCanvas) writes one text line per operation. Both keep the same state: pen,
// brush, font, pen position, and an origin and clipping rectangle through which a control
// paints in its own coordinates. Rectangles follow the class library's convention: the right
// column and the bottom row are outside.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "webloom/vcl/Graphics.h"
#include "webloom/vcl/graphics/FontEngine.h"

namespace vcl {

class TBitmap;

struct TPoint {
  int X = 0;
  int Y = 0;
  bool operator==(const TPoint&) const = default;
};

struct TRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  bool operator==(const TRect&) const = default;
};

/// Pen styles; the values are the class library's (psInsideFrame is style 6).
enum TPenStyle { psSolid = 0, psDash = 1, psDot = 2, psClear = 5, psInsideFrame = 6 };

/// How the pen combines with the pixels under it.
enum TPenMode {
  pmCopy,  ///< the pen colour replaces the pixel
  pmNot,   ///< the pixel is inverted
  pmNop,   ///< the pixel stays
  pmXor,   ///< the pixel is combined with the pen colour by exclusive or
};

enum TBrushStyle { bsSolid, bsClear };

/// Draws lines and outlines. A width below 1 draws as 1.
struct TPen {
  TColor Color = clBlack;
  int Width = 1;
  TPenStyle Style = psSolid;
  TPenMode Mode = pmCopy;
};

/// Fills areas, and the cell behind text; a clear brush fills nothing.
struct TBrush {
  TColor Color = clWhite;
  TBrushStyle Style = bsSolid;
};

/// The text font: face name, height in pixels (positive: cell height, negative: character
/// height), colour and style set.
struct TFont {
  std::string Name = "MS Sans Serif";
  int Height = -11;
  TColor Color = clBlack;
  TFontStyles Style = 0;

  TFontSpec Spec() const { return {Name, Height, Style}; }
};

class TCanvas {
 public:
  TCanvas() = default;
  virtual ~TCanvas() = default;
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  TPen& Pen() { return FPen; }
  TBrush& Brush() { return FBrush; }
  TFont& Font() { return FFont; }
  const TPen& Pen() const { return FPen; }
  const TBrush& Brush() const { return FBrush; }
  const TFont& Font() const { return FFont; }

  TPoint PenPos() const { return FPenPos; }
  /// Moves the pen without drawing.
  void MoveTo(int x, int y) { FPenPos = {x, y}; }
  /// Draws from the pen position to (x, y), leaving out the end pixel; the pen moves there.
  virtual void LineTo(int x, int y) = 0;
  /// MoveTo the first point, then LineTo each of the others.
  void Polyline(std::span<const TPoint> points);
  void Polyline(std::initializer_list<TPoint> points) { Polyline(std::span(points)); }

  /// Fills the rectangle with the brush; the pen plays no part.
  virtual void FillRect(const TRect& rect) = 0;
  /// Outline with the pen, inside filled with the brush.
  virtual void Rectangle(int left, int top, int right, int bottom) = 0;
  void Rectangle(const TRect& r) { Rectangle(r.Left, r.Top, r.Right, r.Bottom); }
  /// The ellipse inscribed in the rectangle: outline with the pen, inside with the brush.
  virtual void Ellipse(int left, int top, int right, int bottom) = 0;
  void Ellipse(const TRect& r) { Ellipse(r.Left, r.Top, r.Right, r.Bottom); }

  /// Text with its cell's top-left corner at (x, y), on the brush unless it is clear; the
  /// pen moves to the end of the text.
  virtual void TextOut(int x, int y, std::string_view text) = 0;
  /// Fills rect with the brush (unless clear), then draws text at (x, y) clipped to rect.
  virtual void TextRect(const TRect& rect, int x, int y, std::string_view text) = 0;
  /// Width in pixels of text in the current font.
  virtual int TextWidth(std::string_view text);
  /// Cell height in pixels of the current font (the text itself does not change it).
  virtual int TextHeight(std::string_view text);

  /// Copies the bitmap with its top-left corner at (x, y).
  virtual void Draw(int x, int y, const TBitmap& bitmap) = 0;
  /// Scales the bitmap onto rect, each target pixel taking its nearest source pixel.
  virtual void StretchDraw(const TRect& rect, const TBitmap& bitmap) = 0;

  /// Where the canvas's (0, 0) lies on the surface.
  TPoint Origin() const { return FOrigin; }
  void SetOrigin(TPoint origin) { FOrigin = origin; }
  /// Restricts drawing to rect, given in the current coordinates (origin applied now).
  void SetClipRect(const TRect& rect);
  /// Drawing reaches the whole surface again.
  void ResetClipRect() { FClipped = false; }
  bool HasClipRect() const { return FClipped; }
  /// The clipping rectangle in the current coordinates (meaningful when HasClipRect).
  TRect ClipRect() const;

 protected:
  /// The clipping rectangle on the surface itself, origin applied.
  const TRect& SurfaceClip() const { return FSurfaceClip; }

 private:
  TPen FPen;
  TBrush FBrush;
  TFont FFont;
  TPoint FPenPos;
  TPoint FOrigin;
  bool FClipped = false;
  TRect FSurfaceClip;
};

/// value saturated to the range of int: coordinates that painting sums or subtracts in 64
/// bits (a Left of 10 and a Width of 2147483647) reach the canvas at its edge, never wrapped.
inline int ClampToInt(std::int64_t value) {
  return value < INT32_MIN ? INT32_MIN : value > INT32_MAX ? INT32_MAX : static_cast<int>(value);
}

/// The 24-bit red-green-blue value a colour draws with: its low 24 bits (clNone draws white).
inline std::uint32_t ColorToRGB(TColor color) {
  return static_cast<std::uint32_t>(color) & 0xFFFFFFu;
}

}  // namespace vcl
