// Form: the root container that owns every component of a form.
#pragma once

#include "webloom/vcl/Control.h"

namespace vcl {

/// A top-level container. It accepts child controls and owns what is created with it
/// as owner; destroying the form frees them all.
class TForm : public TCustomControl {
 public:
  /// The class's name in stored forms and messages.
  static constexpr const char* kClassName = "TForm";
  TForm();
  ~TForm() override;
};

}  // namespace vcl
