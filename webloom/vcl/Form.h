// Form: the root container that owns every component of a form.
#pragma once

#include "webloom/vcl/Control.h"

namespace vcl {

/// Receives the redraw requests of the controls of a form being designed.
class TDesigner {
 public:
  virtual ~TDesigner() = default;
  /// control asked to be redrawn.
  virtual void Invalidated(TControl& control) = 0;
};

/// A top-level container. It accepts child controls and owns what is created with it
/// as owner; destroying the form frees them all.
class TForm : public TCustomControl {
 public:
  /// The class's name in stored forms and messages.
  static constexpr const char* kClassName = "TForm";
  TForm();
  ~TForm() override;

  /// The designer that repaints the form's controls, or none; a reference, not owned.
  TDesigner* Designer() const { return FDesigner; }
  /// The designer must clear itself here before it goes.
  void SetDesigner(TDesigner* designer) { FDesigner = designer; }

 private:
  TDesigner* FDesigner = nullptr;
};

}  // namespace vcl
