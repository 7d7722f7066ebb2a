// WlBasePreview: the standard preview and the dashed outline.
#include "webloom/design/WlBasePreview.h"

#include <cstdint>

namespace webloom {

namespace {

/// The grey of an element's name in its preview.
constexpr vcl::TColor kNameColor = 0x00AAAAAA;

}  // namespace

void PaintOutline(vcl::TCanvas& canvas, const vcl::TControl& control) {
  const int right = vcl::ClampToInt(std::int64_t{control.Width()} - 1);
  const int bottom = vcl::ClampToInt(std::int64_t{control.Height()} - 1);
  canvas.Pen().Mode = vcl::pmNot;
  canvas.Pen().Style = vcl::psDash;
  canvas.Pen().Color = vcl::clBlack;
  canvas.Polyline({{0, 0}, {0, bottom}, {right, bottom}, {right, 0}, {0, 0}});
  canvas.Pen().Mode = vcl::pmCopy;
}

void PaintStandardPreview(vcl::TCanvas& canvas, const TWlVisibleComponent& element) {
  // The no-operation pen leaves the frame unchanged, so the rectangle only fills again.
  canvas.Pen().Mode = vcl::pmNop;
  canvas.Brush().Color = element.GetBackGroundColor();
  canvas.FillRect({0, 0, element.Width(), element.Height()});
  canvas.Rectangle(0, 0, element.Width(), element.Height());
  canvas.Font().Name = "ARIAL";
  canvas.Font().Height = 12;
  canvas.Font().Color = kNameColor;
  canvas.TextOut(5, 5, element.Name());
  PaintOutline(canvas, element);
}

}  // namespace webloom
