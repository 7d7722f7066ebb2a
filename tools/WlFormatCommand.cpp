// WlFormatCommand: `webloom format` writes a form back in the canonical text.
#include "WlFormatCommand.h"

#include "webloom/package/WlClassList.h"
#include "webloom/vcl/FormWriter.h"

namespace webloom {

std::string TWlFormatCommand::Summary() const {
  return "Writes the form back in the canonical text form.";
}

int TWlFormatCommand::RunOn(vcl::TForm& form) {
  Write(vcl::WriteForm(form, WlClassList()));
  return 0;
}

}  // namespace webloom
