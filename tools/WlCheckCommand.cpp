// WlCheckCommand: `webloom check` reports layout and script faults of a form.
#include "WlCheckCommand.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "WlOutputFile.h"
#include "webloom/design/WlFormCheck.h"
#include "webloom/text/WlLatin1.h"
#include "webloom/vcl/StrUtils.h"

namespace webloom {

namespace {

nlohmann::ordered_json JsonSize(const std::optional<TWlBoxSize>& size) {
  if (!size) return nullptr;
  return {{"width", size->Width}, {"height", size->Height}};
}

/// One finding as a line of JSON.
std::string JsonLine(const TWlFinding& finding) {
  const nlohmann::ordered_json line = {{"element", WlLatin1ToUtf8(finding.Element)},
                                       {"kind", finding.Kind},
                                       {"message", WlLatin1ToUtf8(finding.Text)},
                                       {"measured", JsonSize(finding.Measured)},
                                       {"allowed", JsonSize(finding.Allowed)},
                                       {"fix", WlLatin1ToUtf8(finding.Fix)},
                                       {"engines", finding.Engines}};
  return line.dump() + "\n";
}

}  // namespace

std::string TWlCheckCommand::Summary() const {
  return "Reports overlapping siblings, children reaching past their container, components of "
         "width or height 0, invokers of scripts that declare no function, and elements the "
         "browser draws larger than their rectangles: wrapped text, form controls, unstretched "
         "images.";
}

void TWlCheckCommand::DefineOptions(CLI::App& command) {
  AddFlag(command, "--json", FJson,
          "one JSON object per line: element, kind, message, measured and allowed sizes, fix, "
          "engines");
  AddValueOption(command, "--browser", "ENGINE", FBrowser,
                 "the engines whose sizes to check: chromium, firefox, webkit or all (default)",
                 TWlValueKind::Word);
}

int TWlCheckCommand::RunOn(const vcl::TForm& form) {
  // Image paths are relative to the page, which is written beside its form.
  TWlCheckOptions options;
  if (FBrowser && *FBrowser != "all") {
    const TWlEngine* engine = WlEngineNamed(*FBrowser);
    if (!engine)
      throw TWlUsageError{"unknown engine '" + vcl::Abbreviated(*FBrowser) +
                          "' for --browser: chromium, firefox, webkit or all"};
    options.Engines.push_back(engine);
  }
  const size_t slash = FormPath().rfind('/');
  options.ImageFolder = slash == std::string::npos ? "" : FormPath().substr(0, slash);
  // Findings are written as they are made: a form with many faults is never held as one
  // report in memory.
  bool found = false;
  WlCheckForm(
      form,
      [&](const TWlFinding& finding) {
        found = true;
        // A plain line goes to a terminal: control characters of the form's texts (an
        // escape sequence that would retitle it or clear the screen) are shown escaped.
        const std::string line =
            FJson ? JsonLine(finding)
                  : vcl::VisibleControls(FormPath() + ": " + finding.Line()) + "\n";
        WlWriteStandardOutput(line, false);
      },
      options);
  WlWriteStandardOutput("", true);
  return found ? 1 : 0;
}

}  // namespace webloom
