// RecordingCanvas: a canvas that writes what is drawn as text, one line per operation.
//
// The lines say what was drawn and with which pen, brush and font; setting the pen, brush or
// font writes nothing by itself. Coordinates are written as passed, before origin and
// clipping. Text is measured with the same fonts as on a bitmap, so code that lays text out
// by its width behaves the same on both canvases. docs/graphics.md lists the line formats.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "webloom/vcl/graphics/Canvas.h"

namespace vcl {

class TRecordingCanvas : public TCanvas {
 public:
  /// The lines written so far, each ended by "\n".
  const std::string& Lines() const { return FLines; }
  void Clear() { FLines.clear(); }

  /// Starts the lines of one control: its name, class, top-left corner on the form and size.
  void BeginPaint(std::string_view name, std::string_view className, int x, int y, int width,
                  int height);

  void LineTo(int x, int y) override;
  void FillRect(const TRect& rect) override;
  void Rectangle(int left, int top, int right, int bottom) override;
  void Ellipse(int left, int top, int right, int bottom) override;
  void TextOut(int x, int y, std::string_view text) override;
  void TextRect(const TRect& rect, int x, int y, std::string_view text) override;
  int TextWidth(std::string_view text) override;
  int TextHeight(std::string_view text) override;
  void Draw(int x, int y, const TBitmap& bitmap) override;
  void StretchDraw(const TRect& rect, const TBitmap& bitmap) override;

 private:
  void Number(long value);
  /// Each value preceded by one blank.
  void Numbers(std::initializer_list<long> values);
  void Color(TColor color);
  void PenField();
  void BrushField();
  void FontField();
  /// The size of a drawn bitmap, ending the line.
  void BitmapField(const TBitmap& bitmap);
  void Quoted(std::string_view text);
  void Text(int x, int y, const TRect* clip, std::string_view text);
  void Measure(std::string_view text);

  std::string FLines;
};

}  // namespace vcl
