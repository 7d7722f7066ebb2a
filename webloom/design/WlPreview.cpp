// WlPreview: the preview of any control, chosen by its class.
#include "webloom/design/WlPreview.h"

#include "webloom/design/WlBasePreview.h"
#include "webloom/design/WlContentPreview.h"
#include "webloom/design/WlInputPreview.h"
#include "webloom/vcl/Form.h"

namespace webloom {

namespace {

/// Paints with preview when control is a T; whether it was one.
template <class T, class Preview>
bool PaintAs(vcl::TCanvas& canvas, const vcl::TControl& control, Preview preview) {
  const auto* typed = dynamic_cast<const T*>(&control);
  if (typed) preview(canvas, *typed);
  return typed != nullptr;
}

void PaintForm(vcl::TCanvas& canvas, const vcl::TForm& form) {
  canvas.Brush().Color = kWlFormColor;
  canvas.FillRect({0, 0, form.Width(), form.Height()});
}

}  // namespace

void WlPaintPreview(vcl::TCanvas& canvas, const vcl::TControl& control) {
  // Most specialised classes first: each preview replaces those of its bases.
  PaintAs<TWlTextInputField>(canvas, control, PaintTextFieldPreview) ||
      PaintAs<TWlTextArea>(canvas, control, PaintTextAreaPreview) ||
      PaintAs<TWlListBox>(canvas, control, PaintListBoxPreview) ||
      PaintAs<TWlDropDownlist>(canvas, control, PaintDropDownPreview) ||
      PaintAs<TWlCheckBox>(canvas, control, PaintCheckBoxPreview) ||
      PaintAs<TWlRadioButton>(canvas, control, PaintRadioButtonPreview) ||
      PaintAs<TWlCustomInputComponent>(canvas, control, PaintInputPreview) ||
      PaintAs<TWlCustomText>(canvas, control, PaintTextPreview) ||
      PaintAs<TWlVisibleComponent>(canvas, control, PaintStandardPreview) ||
      PaintAs<TWlImageMap>(canvas, control, PaintAreaPreview) ||
      PaintAs<vcl::TForm>(canvas, control, PaintForm);
}

}  // namespace webloom
