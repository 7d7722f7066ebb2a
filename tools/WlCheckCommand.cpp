// WlCheckCommand: `webloom check` reports layout and script faults of a form.
#include "WlCheckCommand.h"

#include <string>
#include <vector>

#include "WlOutputFile.h"
#include "webloom/design/WlFormCheck.h"

namespace webloom {

std::string TWlCheckCommand::Help() const {
  return "  check FORM    Reports overlapping siblings, children reaching past their container,\n"
         "                components of width or height 0, invokers of scripts that declare no\n"
         "                function, and text whose lines do not fit its height.\n";
}

int TWlCheckCommand::RunOn(const vcl::TForm& form) {
  // Findings are written as they are made: a form with many faults is never held as one
  // report in memory.
  bool found = false;
  WlCheckForm(form, [&](const std::string& finding) {
    found = true;
    WlWriteStandardOutput(FormPath() + ": " + finding + "\n", false);
  });
  WlWriteStandardOutput("", true);
  return found ? 1 : 0;
}

}  // namespace webloom
