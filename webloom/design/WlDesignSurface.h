// WlDesignSurface: repaints the controls of a designed form when they ask for it.
//
// Attached to a form as its designer, it collects the redraw requests of the form's
// controls (made only while they are being designed) and paints them on its canvas on the
// next Update, in the order the form painter uses. A windowed control repaints together
// with the graphic controls on it, not with its windowed children: those ask for a redraw
// themselves where a change concerns them.
#pragma once

#include <vector>

#include "webloom/design/WlFormPainter.h"
#include "webloom/vcl/Form.h"

namespace webloom {

/// Repaints the controls of a designed form that asked for it, on the next Update.
class TWlDesignSurface : public vcl::TDesigner {
 public:
  /// Becomes form's designer; paints on canvas, which must outlive the surface.
  TWlDesignSurface(vcl::TForm& form, vcl::TCanvas& canvas);
  /// Leaves the form (when it still lives).
  ~TWlDesignSurface() override;
  TWlDesignSurface(const TWlDesignSurface&) = delete;
  TWlDesignSurface& operator=(const TWlDesignSurface&) = delete;

  void Invalidated(vcl::TControl& control) override;
  /// Number of distinct controls waiting to be repainted.
  int Pending() const { return static_cast<int>(FPending.size()); }
  /// Paints the waiting controls that still stand on the form, and forgets them all.
  void Update();

 private:
  bool IsPending(const vcl::TControl* control) const;
  void Repaint(const vcl::TControl& control);

  vcl::TComponentRef<vcl::TForm> FForm;  // cleared when the form goes
  TWlFormPainter FPainter;
  // Only compared, never followed: a control destroyed after its request is simply not
  // found on the form any more.
  std::vector<const vcl::TControl*> FPending;
};

}  // namespace webloom
