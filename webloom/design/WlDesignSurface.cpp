// WlDesignSurface: repaints the controls of a designed form when they ask for it.
#include "webloom/design/WlDesignSurface.h"

#include <algorithm>

namespace webloom {

// Registers the surface as the form's designer at once, so the form's controls report their redraw
// requests here from now on; the form is held through a component reference that is cleared when
// the form is destroyed.
TWlDesignSurface::TWlDesignSurface(vcl::TForm& form, vcl::TCanvas& canvas)
    : FForm(&form), FPainter(canvas) {
  form.SetDesigner(this);
}

TWlDesignSurface::~TWlDesignSurface() {
  // Detaches only if the form still exists and still names this surface, so a designer set on the
  // form afterwards is left in place.
  if (vcl::TForm* form = FForm.Get(); form && form->Designer() == this) form->SetDesigner(nullptr);
}

bool TWlDesignSurface::IsPending(const vcl::TControl* control) const {
  return std::find(FPending.begin(), FPending.end(), control) != FPending.end();
}

void TWlDesignSurface::Invalidated(vcl::TControl& control) {
  // Duplicate requests are dropped, so Pending() counts distinct controls.
  if (!IsPending(&control)) FPending.push_back(&control);
}

void TWlDesignSurface::Update() {
  // Repainting walks down from the form, so a pending control that no longer stands on it is never
  // reached; the list is cleared either way.
  if (vcl::TForm* form = FForm.Get(); form && !FPending.empty()) Repaint(*form);
  FPending.clear();
}

void TWlDesignSurface::Repaint(const vcl::TControl& control) {
  const auto* windowed = dynamic_cast<const vcl::TWinControl*>(&control);
  // A pending control is painted whole; otherwise only its pending graphic children are painted.
  if (IsPending(&control)) {
    FPainter.PaintControl(control);
  } else if (windowed) {
    // Graphic controls are drawn on their parent; one that asked alone repaints alone.
    for (int i = 0; i < windowed->ControlCount(); ++i) {
      const vcl::TControl* child = windowed->Controls(i);
      if (!dynamic_cast<const vcl::TWinControl*>(child) && IsPending(child))
        FPainter.PaintControl(*child);
    }
  }
  // The walk continues into every windowed child whether or not this control was painted, so a
  // pending control nested deeper is still found.
  if (!windowed) return;
  for (int i = 0; i < windowed->ControlCount(); ++i)
    if (dynamic_cast<const vcl::TWinControl*>(windowed->Controls(i)))
      Repaint(*windowed->Controls(i));
}

}  // namespace webloom
