// WlPreviewCommand: `webloom preview` paints a form as the designer shows it.
#include "WlPreviewCommand.h"

#include <CLI/CLI.hpp>

#include "webloom/design/WlFormPainter.h"
#include "webloom/design/WlPngFile.h"
#include "webloom/vcl/StrUtils.h"
#include "webloom/vcl/graphics/RecordingCanvas.h"

namespace webloom {

std::string TWlPreviewCommand::Usage() const {
  return "preview FORM [--component NAME] [--ops] [-o FILE]";
}

std::string TWlPreviewCommand::Help() const {
  return "  preview FORM  Paints the form's controls as the designer shows them, with the icons\n"
         "                of its non-visual components, and writes the picture as a PNG file.\n"
         "      --component NAME   paint only this control and the controls on it\n"
         "      --ops              write the drawing operations as text instead, one 'paint'\n"
         "                         line per control, in form coordinates\n"
         "      -o FILE            write to FILE instead of standard output\n";
}

void TWlPreviewCommand::DefineOptions(CLI::App& command) {
  AddValueOption(command, "--component", FComponent, "the control to paint");
  command.add_flag("--ops", FOps, "write the drawing operations as text");
}

int TWlPreviewCommand::RunOn(const vcl::TForm& form) {
  const vcl::TControl* control = &form;
  if (FComponent)
    control = &WlFindComponentOf<vcl::TControl>(form, *FComponent, FormPath(), "control");
  if (FOps) {
    vcl::TRecordingCanvas canvas;
    TWlFormPainter(canvas).PaintDesign(*control);
    Write(canvas.Lines());
    return 0;
  }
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
