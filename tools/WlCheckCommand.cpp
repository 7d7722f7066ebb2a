// WlCheckCommand: `webloom check` reports layout and script faults of a form.
#include "WlCheckCommand.h"

#include <string>
#include <vector>

#include "webloom/design/WlFormCheck.h"

namespace webloom {

std::string TWlCheckCommand::Help() const {
  return "  check FORM    Reports overlapping siblings, children reaching past their container,\n"
         "                components of width or height 0, invokers of scripts that declare no\n"
         "                function, and text whose lines do not fit its height.\n";
}

int TWlCheckCommand::RunOn(const vcl::TForm& form) {
  const std::vector<std::string> findings = WlCheckForm(form);
  std::string report;
  for (const std::string& finding : findings) report += FormPath() + ": " + finding + "\n";
  Write(report);
  return findings.empty() ? 0 : 1;
}

}  // namespace webloom
