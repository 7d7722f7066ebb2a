// WlPreviewCommand: `webloom preview` paints a form as the designer shows it.
#include "WlPreviewCommand.h"

#include <CLI/CLI.hpp>

#include "webloom/design/WlFormPainter.h"
#include "webloom/design/WlPngFile.h"
#include "webloom/vcl/StrUtils.h"
#include "webloom/vcl/graphics/RecordingCanvas.h"

namespace webloom {

std::string TWlPreviewCommand::Summary() const {
  return "Paints the form's controls as the designer shows them, with the icons of its "
         "non-visual components, and writes the picture as a PNG file.";
}

void TWlPreviewCommand::DefineOptions(CLI::App& command) {
  AddValueOption(command, "--component", "NAME", FComponent,
                 "paint only this control and the controls on it", TWlValueKind::Word);
  AddFlag(command, "--ops", FOps,
          "write the drawing operations as text instead, one 'paint' line per control, in form "
          "coordinates");
}

int TWlPreviewCommand::RunOn(vcl::TForm& form) {
  // The whole form is painted by default; --component narrows the picture to the named control and
  // the controls on it.
  const vcl::TControl* control = &form;
  if (FComponent)
    control = &WlFindComponentOf<vcl::TControl>(form, *FComponent, FormPath(), "control");
  // With --ops the design painting goes to a recording canvas and its text lines are written
  // instead. No bitmap is made and no PNG is encoded.
  if (FOps) {
    vcl::TRecordingCanvas canvas;
    TWlFormPainter(canvas).PaintDesign(*control);
    Write(canvas.Lines());
    return 0;
  }
  // A graphic that cannot be painted or encoded becomes a TWlFailure. The message names the form
  // file, then the control's abbreviated name or "the form" when the control has no name, then the
  // graphic's message.
  try {
    Write(WlEncodePng(*WlPaintDesignBitmap(*control)));
  } catch (const vcl::EInvalidGraphic& error) {
    throw TWlFailure{FormPath() + ": " +
                     (control->Name().empty() ? "the form" : vcl::Abbreviated(control->Name())) +
                     ": " + error.what()};
  }
  return 0;
}

}  // namespace webloom
