// Form: the root container that owns every component of a form.
#include "webloom/vcl/Form.h"

namespace vcl {

TForm::TForm() { SetControlStyle(ControlStyle() | csAcceptsControls); }

TForm::~TForm() = default;

}  // namespace vcl
