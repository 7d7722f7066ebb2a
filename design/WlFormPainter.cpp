// WlFormPainter: paints a form, or a part of it, the way the designer shows it.
#include "webloom/design/WlFormPainter.h"

#include <algorithm>

#include "webloom/classes/WlClassList.h"
#include "webloom/design/WlPreview.h"
#include "webloom/vcl/graphics/RecordingCanvas.h"

namespace webloom {

namespace {

bool IsWindowed(const vcl::TControl& control) {
  return dynamic_cast<const vcl::TWinControl*>(&control) != nullptr;
}

std::string ClassName(const vcl::TControl& control) {
  const vcl::TClassInfo* info = WlClassList().ClassOf(control);
  return info ? info->Name : "TControl";
}

}  // namespace

// Sums Left and Top over the control and each ancestor that has a parent. The top-level control
// adds nothing, so the form itself sits at (0,0). Example: a button at (10,5) in a panel at
// (100,40) on the form gives (110,45).
vcl::TPoint WlFormPosition(const vcl::TControl& control) {
  vcl::TPoint position;
  for (const vcl::TControl* c = &control; c->Parent(); c = c->Parent()) {
    position.X += c->Left();
    position.Y += c->Top();
  }
  return position;
}

// Intersects the control's form-space rectangle with that of each ancestor in turn, with negative
// sizes treated as 0. The result is the part of the control that its containers let show.
vcl::TRect WlVisibleRect(const vcl::TControl& control) {
  vcl::TRect visible{};
  bool first = true;
  for (const vcl::TControl* c = &control; c; c = c->Parent()) {
    const vcl::TPoint at = WlFormPosition(*c);
    const vcl::TRect bounds{at.X, at.Y, at.X + std::max(c->Width(), 0),
                            at.Y + std::max(c->Height(), 0)};
    if (first) {
      visible = bounds;
      first = false;
      continue;
    }
    visible.Left = std::max(visible.Left, bounds.Left);
    visible.Top = std::max(visible.Top, bounds.Top);
    visible.Right = std::min(visible.Right, bounds.Right);
    visible.Bottom = std::min(visible.Bottom, bounds.Bottom);
  }
  // An empty intersection is collapsed to a zero-size rectangle at its left and top edges rather
  // than left inverted.
  visible.Right = std::max(visible.Right, visible.Left);
  visible.Bottom = std::max(visible.Bottom, visible.Top);
  return visible;
}

// Windowed children are painted recursively after their parent and its non-windowed children, so
// they end up over them. Within each group, Controls order is kept.
void TWlFormPainter::PaintTree(const vcl::TControl& control) {
  PaintControl(control);
  const auto* windowed = dynamic_cast<const vcl::TWinControl*>(&control);
  if (!windowed) return;
  for (int i = 0; i < windowed->ControlCount(); ++i)
    if (IsWindowed(*windowed->Controls(i))) PaintTree(*windowed->Controls(i));
}

void TWlFormPainter::PaintControl(const vcl::TControl& control) {
  PaintOne(control, true);
  const auto* windowed = dynamic_cast<const vcl::TWinControl*>(&control);
  if (!windowed) return;
  for (int i = 0; i < windowed->ControlCount(); ++i)
    if (!IsWindowed(*windowed->Controls(i))) PaintOne(*windowed->Controls(i), false);
}

// Only windowed controls get a fresh pen, brush and font. A non-windowed child painted in its
// parent's pass starts from whatever the previous paint left on the canvas.
void TWlFormPainter::PaintOne(const vcl::TControl& control, bool freshCanvas) {
  if (freshCanvas) {
    FCanvas.Pen() = vcl::TPen{};
    FCanvas.Brush() = vcl::TBrush{};
    FCanvas.Font() = vcl::TFont{};
  }
  const vcl::TPoint at = WlFormPosition(control);
  const vcl::TRect visible = WlVisibleRect(control);
  // The origin moves to the control's form position plus the painter's own origin, and the clip is
  // given relative to that origin. Preview drawing can then treat (0,0) as the control's top-left
  // corner and cannot spill outside its visible part.
  FCanvas.SetOrigin({FOrigin.X + at.X, FOrigin.Y + at.Y});
  FCanvas.SetClipRect(
      {visible.Left - at.X, visible.Top - at.Y, visible.Right - at.X, visible.Bottom - at.Y});
  if (auto* recording = dynamic_cast<vcl::TRecordingCanvas*>(&FCanvas))
    recording->BeginPaint(control.Name(), ClassName(control), at.X, at.Y, control.Width(),
                          control.Height());
  WlPaintPreview(FCanvas, control);
  // Clip and origin are put back, so the next PaintOne starts from the painter's origin.
  FCanvas.ResetClipRect();
  FCanvas.SetOrigin(FOrigin);
}

// The bitmap has the control's own size. The painter origin -at cancels the control's form
// position, so the control's top-left lands at the bitmap's (0,0).
std::unique_ptr<vcl::TBitmap> WlPaintBitmap(const vcl::TControl& control) {
  auto bitmap = std::make_unique<vcl::TBitmap>(control.Width(), control.Height());
  const vcl::TPoint at = WlFormPosition(control);
  TWlFormPainter(bitmap->Canvas(), {-at.X, -at.Y}).PaintTree(control);
  return bitmap;
}

}  // namespace webloom
