// BitmapCanvas: the pixel canvas of a bitmap.
//
// Pixel rules: a rectangle covers its left column and top row but not its right column and
// bottom row; LineTo leaves out its end pixel; a one-pixel dashed or dotted pen repeats a
// fixed pattern (dash: 18 on, 6 off; dot: 3 on, 3 off) that starts afresh with each line
// and runs once round a rectangle from its top-left corner; wider pens draw solid. A pen of
// width w draws a w x w square centred on each pixel of the line; an inside-frame pen keeps
// the whole outline within the figure. Every pixel of one operation's outline is combined
// with the pen exactly once, so the inverting mode drawn twice restores the picture. The
// brush always replaces pixels (the pen mode is for the pen only); text is drawn in the font
// colour without antialiasing. Nothing is drawn outside the bitmap or the clipping rectangle.
#pragma once

#include "webloom/vcl/graphics/Canvas.h"

namespace vcl {

class TBitmap;

class TBitmapCanvas : public TCanvas {
 public:
  explicit TBitmapCanvas(TBitmap& bitmap) : FBitmap(bitmap) {}

  void LineTo(int x, int y) override;
  void FillRect(const TRect& rect) override;
  void Rectangle(int left, int top, int right, int bottom) override;
  void Ellipse(int left, int top, int right, int bottom) override;
  void TextOut(int x, int y, std::string_view text) override;
  void TextRect(const TRect& rect, int x, int y, std::string_view text) override;
  void Draw(int x, int y, const TBitmap& bitmap) override;
  void StretchDraw(const TRect& rect, const TBitmap& bitmap) override;

 private:
  struct Box;
  class Mask;
  Box Visible() const;
  Box ToSurface(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom) const;
  void Fill(const Box& box, TColor color);
  void ApplyPen(const Mask& mask);
  void DrawText(std::int64_t x, std::int64_t y, std::string_view text, const Box& clip);

  TBitmap& FBitmap;  // the bitmap that owns this canvas
};

}  // namespace vcl
