// WlCheckCommand: `webloom check` reports layout and script faults of a form.
#include "WlCheckCommand.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "WlOutputFile.h"
#include "webloom/design/WlFormCheck.h"
#include "webloom/design/WlFormFix.h"
#include "webloom/package/WlClassList.h"
#include "webloom/text/WlLatin1.h"
#include "webloom/vcl/Files.h"
#include "webloom/vcl/FormWriter.h"
#include "webloom/vcl/StrUtils.h"

namespace webloom {

namespace {

// A size the finding may lack becomes JSON null, so every line carries the same keys whether or
// not a size was measured.
nlohmann::ordered_json JsonSize(const std::optional<TWlBoxSize>& size) {
  if (!size) return nullptr;
  return {{"width", size->Width}, {"height", size->Height}};
}

nlohmann::ordered_json JsonSize(const TWlPixelSize& size) {
  return {{"width", size.Width}, {"height", size.Height}};
}

/// One finding as a line of JSON.
std::string JsonLine(const TWlFinding& finding) {
  // The form's texts are Latin-1, and nlohmann's dump throws on bytes that are not valid UTF-8, so
  // each text is converted before it goes into the object.
  const nlohmann::ordered_json line = {{"element", WlLatin1ToUtf8(finding.Element)},
                                       {"kind", finding.Kind},
                                       {"message", WlLatin1ToUtf8(finding.Text)},
                                       {"measured", JsonSize(finding.Measured)},
                                       {"allowed", JsonSize(finding.Allowed)},
                                       {"fix", WlLatin1ToUtf8(finding.Fix)},
                                       {"engines", finding.Engines}};
  // One compact object per line, ending in a newline, so a consumer can read the report line by
  // line.
  return line.dump() + "\n";
}

std::string SizeText(const TWlPixelSize& size) {
  std::string text;
  vcl::AppendInt(text, size.Width);
  text += " x ";
  vcl::AppendInt(text, size.Height);
  return text;
}

// What the fix did to one control: "grown from 100 x 20 to 120 x 40", or why it did not.
std::string FixText(const TWlFixResult& result) {
  std::string text;
  // Equal sizes mean the control was not grown, so nothing is said about growth.
  if (result.To != result.From)
    text = "grown from " + SizeText(result.From) + " to " + SizeText(result.To);
  // An obstacle adds why the control fell short of its needed size, after a semicolon when it did
  // grow partly: "grown from 100 x 20 to 110 x 20; not grown to 120 x 40: " and then the obstacle.
  if (!result.Obstacle.empty())
    text += (text.empty() ? "" : "; ") +
            ("not grown to " + SizeText(result.Needed) + ": " + result.Obstacle);
  return text;
}

std::string JsonFixLine(const TWlFixResult& result) {
  // The kind tells a complete fix from one stopped by an obstacle, and the message is the same
  // text the plain report shows.
  const nlohmann::ordered_json line = {{"element", WlLatin1ToUtf8(result.Element)},
                                       {"kind", result.Obstacle.empty() ? "fixed" : "not-fixed"},
                                       {"message", WlLatin1ToUtf8(FixText(result))},
                                       {"from", JsonSize(result.From)},
                                       {"to", JsonSize(result.To)},
                                       {"needed", JsonSize(result.Needed)}};
  return line.dump() + "\n";
}

}  // namespace

std::string TWlCheckCommand::Summary() const {
  return "Reports overlapping siblings, children reaching past their container, components of "
         "width or height 0, invokers of scripts that declare no function, and elements the "
         "browser draws larger than their rectangles: wrapped text, form controls, unstretched "
         "images. With --fix it first grows each such element's rectangle until it fits, "
         "wherever that overlaps nothing new, writes the form and reports what remains.";
}

// Called by Define between FORM and -o, so these options appear in that order in the usage line
// and in --help.
void TWlCheckCommand::DefineOptions(CLI::App& command) {
  AddFlag(command, "--json", FJson,
          "one JSON object per line: element, kind, message, measured and allowed sizes, fix, "
          "engines");
  AddFlag(command, "--fix", FFix,
          "grow every element the browser draws larger than its rectangle and write the form "
          "(in place, unless -o names another file)");
  AddValueOption(command, "--browser", "ENGINE", FBrowser,
                 "the engines whose sizes to check and fix: chromium, firefox, webkit or all "
                 "(default)",
                 TWlValueKind::Word);
}

// A JSON line already ends with a newline. The plain text gets its newline only after its controls
// are escaped, so the newline stays a line break.
void TWlCheckCommand::Report(const std::string& plain, const std::string& json) const {
  // A plain line goes to a terminal: control characters of the form's texts (an escape
  // sequence that would retitle it or clear the screen) are shown escaped.
  WlWriteStandardOutput(FJson ? json : vcl::VisibleControls(plain) + "\n", false);
}

int TWlCheckCommand::RunOn(vcl::TForm& form) {
  // Without --fix nothing is written, so -o would do nothing, and it is refused before any work is
  // done.
  if (OutputPath() && !FFix) throw TWlUsageError{"-o is only for check --fix"};
  // Image paths are relative to the page, which is written beside its form.
  TWlCheckOptions options;
  // When --browser is absent or "all", Engines stays empty; otherwise it holds the one named
  // engine.
  if (FBrowser && *FBrowser != "all") {
    // A null result means the name is unknown.
    const TWlEngine* engine = WlEngineNamed(*FBrowser);
    if (!engine)
      throw TWlUsageError{"unknown engine '" + vcl::Abbreviated(*FBrowser) +
                          "' for --browser: chromium, firefox, webkit or all"};
    options.Engines.push_back(engine);
  }
  // This is the folder part of the form's path: "forms/a.wlf" gives "forms", while "a.wlf" and
  // "/a.wlf" both give the empty folder.
  const size_t slash = FormPath().rfind('/');
  options.ImageFolder = slash == std::string::npos ? "" : FormPath().substr(0, slash);
  bool found = false;
  std::string path = FormPath();
  if (FFix) {
    // Fixing runs before checking, so the findings below describe the form as fixed.
    for (const TWlFixResult& result : WlFixForm(form, options)) {
      // Only a control left short by an obstacle counts as found. A complete growth is reported
      // but keeps the status at 0.
      found = found || !result.Obstacle.empty();
      Report(path + ": " + result.Element + ": " + FixText(result), JsonFixLine(result));
    }
    // The form is written even when nothing grew, and the findings then name the file that was
    // written.
    if (OutputPath()) path = *OutputPath();
    vcl::ReplaceFile(path, vcl::WriteForm(form, WlClassList()));
  }
  // Findings are written as they are made: a form with many faults is never held as one
  // report in memory.
  WlCheckForm(
      form,
      [&](const TWlFinding& finding) {
        // Any finding makes the exit status 1.
        found = true;
        Report(path + ": " + finding.Line(), JsonLine(finding));
      },
      options);
  WlWriteStandardOutput("", true);
  // 0 when nothing was found or left unfixed, otherwise 1.
  return found ? 1 : 0;
}

}  // namespace webloom
