// WlFormPainter: paints a form, or a part of it, the way the designer shows it.
#include "webloom/design/WlFormPainter.h"

#include <algorithm>

#include "webloom/package/WlClassList.h"
#include "webloom/design/WlComponentIcons.h"
#include "webloom/design/WlPreview.h"
#include "webloom/vcl/graphics/RecordingCanvas.h"

namespace webloom {

namespace {

bool IsWindowed(const vcl::TControl& control) {
  return dynamic_cast<const vcl::TWinControl*>(&control) != nullptr;
}

std::string ClassName(const vcl::TComponent& component) {
  const vcl::TClassInfo* info = WlClassList().ClassOf(component);
  if (info) return info->Name;
  return dynamic_cast<const vcl::TControl*>(&component) ? "TControl" : "TComponent";
}

void ResetCanvasState(vcl::TCanvas& canvas) {
  canvas.Pen() = vcl::TPen{};
  canvas.Brush() = vcl::TBrush{};
  canvas.Font() = vcl::TFont{};
}

}  // namespace

vcl::TPoint WlFormPosition(const vcl::TControl& control) {
  vcl::TPoint position;
  for (const vcl::TControl* c = &control; c->Parent(); c = c->Parent()) {
    position.X += c->Left();
    position.Y += c->Top();
  }
  return position;
}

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
  visible.Right = std::max(visible.Right, visible.Left);
  visible.Bottom = std::max(visible.Bottom, visible.Top);
  return visible;
}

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

void TWlFormPainter::PaintComponentIcons(const vcl::TControl& form) {
  const vcl::TRect visible = WlVisibleRect(form);
  for (const TWlComponentIcon& icon : WlComponentIcons(form)) {
    const std::string className = ClassName(*icon.Component);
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
  FCanvas.SetOrigin({FOrigin.X + at.X, FOrigin.Y + at.Y});
  FCanvas.SetClipRect(
      {visible.Left - at.X, visible.Top - at.Y, visible.Right - at.X, visible.Bottom - at.Y});
  if (auto* recording = dynamic_cast<vcl::TRecordingCanvas*>(&FCanvas))
    recording->BeginPaint(component.Name(), ClassName(component), at.X, at.Y, size.X, size.Y);
}

void TWlFormPainter::End() {
  FCanvas.ResetClipRect();
  FCanvas.SetOrigin(FOrigin);
}

std::unique_ptr<vcl::TBitmap> WlPaintBitmap(const vcl::TControl& control) {
  auto bitmap = std::make_unique<vcl::TBitmap>(control.Width(), control.Height());
  const vcl::TPoint at = WlFormPosition(control);
  TWlFormPainter(bitmap->Canvas(), {-at.X, -at.Y}).PaintTree(control);
  return bitmap;
}

std::unique_ptr<vcl::TBitmap> WlPaintDesignBitmap(const vcl::TControl& control) {
  auto bitmap = WlPaintBitmap(control);
  TWlFormPainter(bitmap->Canvas()).PaintComponentIcons(control);
  return bitmap;
}

}  // namespace webloom
