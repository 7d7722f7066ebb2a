// WlFormPainter: paints a form, or a part of it, the way the designer shows it.
//
// Every control paints its preview in z-order, children after their parent, each offset to
// its place on the form and clipped to its own bounds and to the client area of every
// parent. Graphic controls (image-map areas) are drawn on their parent right after it,
// before the parent's windowed children. Each windowed control starts with the canvas
// state of a fresh canvas of its own (pen black, one pixel, solid, copy); a graphic
// control continues with its parent's. On a recording canvas each control starts its
// lines with a `paint` line giving its place on the form. Painting the form as the designer
// shows it adds, above all controls, the icons of its non-visual components
// (WlComponentIcons).
#pragma once

#include <memory>

#include "webloom/vcl/Control.h"
#include "webloom/vcl/graphics/Bitmap.h"
#include "webloom/vcl/graphics/Canvas.h"

namespace webloom {

/// Where control's top-left corner lies on its form (the top-most parent lies at (0, 0)).
vcl::TPoint WlFormPosition(const vcl::TControl& control);
/// The part of the form control may draw on, in form coordinates: its bounds within the
/// client area of every parent; empty (right = left or bottom = top) when nothing shows.
vcl::TRect WlVisibleRect(const vcl::TControl& control);

/// Paints controls on a canvas as the designer shows them, in z-order, clipped to their parents.
class TWlFormPainter {
 public:
  /// Paints on canvas with the form's point (0, 0) at origin of the canvas's surface.
  explicit TWlFormPainter(vcl::TCanvas& canvas, vcl::TPoint origin = {})
      : FCanvas(canvas), FOrigin(origin) {}

  /// Paints control, the graphic controls on it and, in turn, its windowed children.
  void PaintTree(const vcl::TControl& control);
  /// Paints control alone: a windowed control together with the graphic controls on it.
  void PaintControl(const vcl::TControl& control);
  /// Paints the icon of each non-visual component of form at its place, clipped to the form,
  /// on a fresh canvas state: the class's palette bitmap, or an empty framed box for a
  /// class the package carries no bitmap for. Nothing for a control that is not a form.
  void PaintComponentIcons(const vcl::TControl& form);
  /// Paints control as the designer shows it: PaintTree, then, when control is the form
  /// itself, the icons of its non-visual components above everything.
  void PaintDesign(const vcl::TControl& control);

 private:
  void PaintOne(const vcl::TControl& control, bool freshCanvas);
  /// Sets origin and clipping for a component whose place on the form is at, drawable
  /// within visible (form coordinates), and starts its lines on a recording canvas.
  void Begin(const vcl::TComponent& component, vcl::TPoint at, vcl::TPoint size,
             const vcl::TRect& visible);
  void End();

  vcl::TCanvas& FCanvas;  // a reference: the caller's canvas outlives the painter
  vcl::TPoint FOrigin;
};

/// A new bitmap of control's size showing control and everything on it.
std::unique_ptr<vcl::TBitmap> WlPaintBitmap(const vcl::TControl& control);
/// A new bitmap of control's size showing it as the designer does (PaintDesign): for the
/// form itself, with the icons of its non-visual components.
std::unique_ptr<vcl::TBitmap> WlPaintDesignBitmap(const vcl::TControl& control);

}  // namespace webloom
