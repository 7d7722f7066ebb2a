// WlFormPainter: paints a form, or a part of it, the way the designer shows it.
#include "webloom/design/WlFormPainter.h"

#include <algorithm>
#include <cstdint>

#include "webloom/design/WlComponentIcons.h"
#include "webloom/design/WlPreview.h"
#include "webloom/package/WlClassList.h"
#include "webloom/vcl/graphics/RecordingCanvas.h"

namespace webloom {

namespace {

// PaintTree descends only into windowed controls; the others are graphic controls that
// PaintControl paints on their parent's canvas state.
bool IsWindowed(const vcl::TControl& control) {
  return dynamic_cast<const vcl::TWinControl*>(&control) != nullptr;
}

// The name the package's class list registers for the component, used in paint lines and to pick
// the palette image. A component the list does not know falls back to TControl or TComponent.
std::string ClassName(const vcl::TComponent& component) {
  const vcl::TClassInfo* info = WlClassList().ClassOf(component);
  if (info) return info->Name;
  return dynamic_cast<const vcl::TControl*>(&component) ? "TControl" : "TComponent";
}

// Defaults for pen, brush and font, so the next control starts as on a fresh canvas.
void ResetCanvasState(vcl::TCanvas& canvas) {
  canvas.Pen() = vcl::TPen{};
  canvas.Brush() = vcl::TBrush{};
  canvas.Font() = vcl::TFont{};
}

}  // namespace

namespace {

/// The form position in 64 bits: 200 levels of 32-bit offsets cannot overflow it.
struct TWidePoint {
  std::int64_t X = 0, Y = 0;
};

TWidePoint WidePosition(const vcl::TControl& control) {
  TWidePoint position;
  // Sums Left and Top of the control and of each parent except the top-most, which therefore lies
  // at (0, 0): a button at (10, 5) in a panel at (100, 40) gives (110, 45).
  for (const vcl::TControl* c = &control; c->Parent(); c = c->Parent()) {
    position.X += c->Left();
    position.Y += c->Top();
  }
  return position;
}

}  // namespace

vcl::TPoint WlFormPosition(const vcl::TControl& control) {
  const TWidePoint position = WidePosition(control);
  return {vcl::ClampToInt(position.X), vcl::ClampToInt(position.Y)};
}

vcl::TRect WlVisibleRect(const vcl::TControl& control) {
  vcl::TRect visible{};
  bool first = true;
  // Intersects the control's bounds with each parent's, all in form coordinates, with a negative
  // size counting as 0. That button, 50 by 30, inside the panel sized 40 by 100 keeps (110, 45,
  // 140, 75).
  for (const vcl::TControl* c = &control; c; c = c->Parent()) {
    const TWidePoint at = WidePosition(*c);
    const vcl::TRect bounds{vcl::ClampToInt(at.X), vcl::ClampToInt(at.Y),
                            vcl::ClampToInt(at.X + std::max(c->Width(), 0)),
                            vcl::ClampToInt(at.Y + std::max(c->Height(), 0))};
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
  // An inverted intersection collapses to an empty rectangle at its left and top edges.
  visible.Right = std::max(visible.Right, visible.Left);
  visible.Bottom = std::max(visible.Bottom, visible.Top);
  return visible;
}

void TWlFormPainter::PaintTree(const vcl::TControl& control) {
  PaintControl(control);
  const auto* windowed = dynamic_cast<const vcl::TWinControl*>(&control);
  if (!windowed) return;
  // Windowed children follow in index order, after the parent and its graphic controls, so later
  // children paint over earlier ones.
  for (int i = 0; i < windowed->ControlCount(); ++i)
    if (IsWindowed(*windowed->Controls(i))) PaintTree(*windowed->Controls(i));
}

void TWlFormPainter::PaintControl(const vcl::TControl& control) {
  // Only the windowed control resets the canvas; its graphic controls pass false and keep whatever
  // the parent's preview left.
  PaintOne(control, true);
  const auto* windowed = dynamic_cast<const vcl::TWinControl*>(&control);
  if (!windowed) return;
  for (int i = 0; i < windowed->ControlCount(); ++i)
    if (!IsWindowed(*windowed->Controls(i))) PaintOne(*windowed->Controls(i), false);
}

void TWlFormPainter::PaintComponentIcons(const vcl::TControl& form) {
  const vcl::TRect visible = WlVisibleRect(form);
  for (const TWlComponentIcon& icon : WlComponentIcons(form)) {
    const std::string className = ClassName(*icon.Component);
    // Reset for each icon, so the fallback frame uses the default pen and brush.
    ResetCanvasState(FCanvas);
    Begin(*icon.Component, {icon.Bounds.Left, icon.Bounds.Top}, {kWlIconSize, kWlIconSize},
          visible);
    if (const auto image = WlPaletteImage(className))
      FCanvas.Draw(0, 0, *image);
    else
      FCanvas.Rectangle(0, 0, kWlIconSize, kWlIconSize);
    End();
  }
}

void TWlFormPainter::PaintDesign(const vcl::TControl& control) {
  PaintTree(control);
  PaintComponentIcons(control);
}

void TWlFormPainter::PaintOne(const vcl::TControl& control, bool freshCanvas) {
  if (freshCanvas) ResetCanvasState(FCanvas);
  Begin(control, WlFormPosition(control), {control.Width(), control.Height()},
        WlVisibleRect(control));
  WlPaintPreview(FCanvas, control);
  End();
}

void TWlFormPainter::Begin(const vcl::TComponent& component, vcl::TPoint at, vcl::TPoint size,
                           const vcl::TRect& visible) {
  // Sums and differences go through 64 bits and are clamped, since the painter's origin and the
  // form position may each lie near the int range.
  const auto sum = [](int a, int b) { return vcl::ClampToInt(std::int64_t{a} + b); };
  const auto difference = [](int a, int b) { return vcl::ClampToInt(std::int64_t{a} - b); };
  FCanvas.SetOrigin({sum(FOrigin.X, at.X), sum(FOrigin.Y, at.Y)});
  // The clip is set in the component's own coordinates: at (110, 45) with visible (110, 45, 140,
  // 75), it becomes (0, 0, 30, 30).
  FCanvas.SetClipRect({difference(visible.Left, at.X), difference(visible.Top, at.Y),
                       difference(visible.Right, at.X), difference(visible.Bottom, at.Y)});
  if (auto* recording = dynamic_cast<vcl::TRecordingCanvas*>(&FCanvas))
    recording->BeginPaint(component.Name(), ClassName(component), at.X, at.Y, size.X, size.Y);
}

void TWlFormPainter::End() {
  // Restores the painter's origin and an unclipped canvas, so each Begin must be closed by End
  // before the next component begins.
  FCanvas.ResetClipRect();
  FCanvas.SetOrigin(FOrigin);
}

std::unique_ptr<vcl::TBitmap> WlPaintBitmap(const vcl::TControl& control) {
  auto bitmap = std::make_unique<vcl::TBitmap>(control.Width(), control.Height());
  const vcl::TPoint at = WlFormPosition(control);
  // Using the negated form position as origin puts the control's top-left corner at the bitmap's
  // (0, 0): a control at (110, 45) paints with origin (-110, -45).
  TWlFormPainter(bitmap->Canvas(),
                 {vcl::ClampToInt(-std::int64_t{at.X}), vcl::ClampToInt(-std::int64_t{at.Y})})
      .PaintTree(control);
  return bitmap;
}

std::unique_ptr<vcl::TBitmap> WlPaintDesignBitmap(const vcl::TControl& control) {
  auto bitmap = WlPaintBitmap(control);
  // A second painter, with origin (0, 0), draws the icons over the finished tree.
  TWlFormPainter(bitmap->Canvas()).PaintComponentIcons(control);
  return bitmap;
}

}  // namespace webloom
