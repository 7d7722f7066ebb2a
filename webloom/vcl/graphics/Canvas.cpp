/*
 * Implements the shared parts of TCanvas: Polyline turns a point list into MoveTo and LineTo
 * calls, text measuring asks the process's font engine, and the clip rectangle is stored on the
 * surface by adding the origin in 64 bits, clamped to int.
 */
#include "webloom/vcl/graphics/Canvas.h"

#include <algorithm>
#include <cstdint>

namespace vcl {

void TCanvas::Polyline(std::span<const TPoint> points) {
  // An empty list leaves the pen where it is; one point only moves it.
  if (points.empty()) return;
  MoveTo(points[0].X, points[0].Y);
  for (const TPoint& point : points.subspan(1)) LineTo(point.X, point.Y);
}

int TCanvas::TextWidth(std::string_view text) {
  return TFontEngine::Instance().TextWidth(FFont.Spec(), text);
}

// The text is ignored: the height comes from the font's metrics alone.
int TCanvas::TextHeight(std::string_view) {
  return TFontEngine::Instance().Metrics(FFont.Spec()).Height;
}

void TCanvas::SetClipRect(const TRect& rect) {
  FClipped = true;
  // Origin X 5 and Left 10 store 15; a later SetOrigin leaves this clip where it is on the
  // surface.
  FSurfaceClip = {ClampToInt(std::int64_t{rect.Left} + FOrigin.X),
                  ClampToInt(std::int64_t{rect.Top} + FOrigin.Y),
                  ClampToInt(std::int64_t{rect.Right} + FOrigin.X),
                  ClampToInt(std::int64_t{rect.Bottom} + FOrigin.Y)};
}

TRect TCanvas::ClipRect() const {
  return {ClampToInt(std::int64_t{FSurfaceClip.Left} - FOrigin.X),
          ClampToInt(std::int64_t{FSurfaceClip.Top} - FOrigin.Y),
          ClampToInt(std::int64_t{FSurfaceClip.Right} - FOrigin.X),
          ClampToInt(std::int64_t{FSurfaceClip.Bottom} - FOrigin.Y)};
}

}  // namespace vcl
