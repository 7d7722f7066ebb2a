// webloom: the command that renders, formats and checks stored forms.
//
// `render` loads a form and writes exactly what a component's put returns (the form's
// first page by default), `format` writes the form back in the canonical text, `check`
// reports layout and script faults. Usage errors exit with 2; a form that cannot be
// read or written, and check findings, exit with 1.
#include <cstdio>
#include <cstring>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "webloom/core/WlPage.h"
#include "webloom/design/WlClassList.h"
#include "webloom/design/WlFormCheck.h"
#include "webloom/style/WlOptimizer.h"
#include "webloom/vcl/FormReader.h"
#include "webloom/vcl/FormWriter.h"

namespace {

using namespace webloom;

constexpr const char* kUsage =
    "Usage:\n"
    "  webloom render FORM [--component NAME] [--optimizer NAME] [-o FILE]\n"
    "  webloom format FORM [-o FILE]\n"
    "  webloom check FORM [--json]\n"
    "  webloom --help\n";

constexpr const char* kHelp =
    "webloom: renders, formats and checks stored WebLoom forms.\n"
    "\n"
    "Commands:\n"
    "  render FORM   Loads the form and writes the HTML that the component's put returns,\n"
    "                byte for byte (no newline is added).\n"
    "      --component NAME   the component to render (default: the form's first TWlPage)\n"
    "      --optimizer NAME   the form's TWlOptimizer to hand to put (default: none)\n"
    "      -o FILE            write to FILE instead of standard output\n"
    "  format FORM   Writes the form back in the canonical text form.\n"
    "      -o FILE            write to FILE instead of standard output\n"
    "  check FORM    Reports overlapping siblings, children reaching past their container,\n"
    "                components of width or height 0, invokers of scripts that declare no\n"
    "                function, and elements the browser draws larger than their rectangles:\n"
    "                wrapped text, form controls, unstretched images.\n"
    "      --json             one JSON object per line: element, kind, message, measured\n"
    "                         and allowed sizes, fix\n"
    "\n"
    "Exit status: 0 success (check: nothing found); 1 the form cannot be read or written,\n"
    "or check found something; 2 usage error.\n";

/// A command line that cannot be obeyed: reported with the usage, exit status 2.
struct TUsageError {
  std::string Message;
};

/// A failure of the command's work: reported alone, exit status 1.
struct TFailure {
  std::string Message;
};

struct TOptions {
  std::string Command;
  std::string Form;
  std::optional<std::string> Component;
  std::optional<std::string> Optimizer;
  std::optional<std::string> Output;
  bool Json = false;
};

TOptions ParseOptions(int argc, char** argv) {
  TOptions options;
  if (argc < 2) throw TUsageError{"missing command"};
  options.Command = argv[1];
  if (options.Command != "render" && options.Command != "format" && options.Command != "check")
    throw TUsageError{"unknown command '" + options.Command + "'"};
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&](std::optional<std::string>& slot) {
      if (slot) throw TUsageError{arg + " given twice"};
      if (i + 1 >= argc) throw TUsageError{arg + " needs a value"};
      slot = argv[++i];
    };
    if (arg == "-o" && options.Command != "check") {
      value(options.Output);
    } else if (arg == "--component" && options.Command == "render") {
      value(options.Component);
    } else if (arg == "--optimizer" && options.Command == "render") {
      value(options.Optimizer);
    } else if (arg == "--json" && options.Command == "check") {
      if (options.Json) throw TUsageError{arg + " given twice"};
      options.Json = true;
    } else if (arg.size() > 1 && arg[0] == '-') {
      throw TUsageError{"unknown option '" + arg + "' for " + options.Command};
    } else if (options.Form.empty()) {
      options.Form = arg;
    } else {
      throw TUsageError{"more than one form given ('" + options.Form + "' and '" + arg + "')"};
    }
  }
  if (options.Form.empty()) throw TUsageError{"missing FORM for " + options.Command};
  return options;
}

void WriteOutput(const std::optional<std::string>& path, const std::string& bytes) {
  std::FILE* file = path ? std::fopen(path->c_str(), "wb") : stdout;
  if (!file) throw TFailure{"cannot write " + *path + ": " + std::strerror(errno)};
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  const bool closed = path ? std::fclose(file) == 0 : std::fflush(file) == 0;
  if (!written || !closed)
    throw TFailure{"cannot write " + (path ? *path : std::string("standard output")) + ": " +
                   std::strerror(errno)};
}

/// The component of that name, which must be of class T (named className in messages).
template <class T>
T& Find(const vcl::TForm& form, const std::string& name, const std::string& formPath,
        const char* className) {
  vcl::TComponent* component = form.FindComponent(name);
  if (!component) throw TFailure{formPath + ": no component named '" + name + "'"};
  auto* typed = dynamic_cast<T*>(component);
  if (!typed) throw TFailure{formPath + ": " + component->Name() + " is not a " + className};
  return *typed;
}

int Render(const TOptions& options, const vcl::TForm& form) {
  TWlVisibleComponent* component = nullptr;
  if (options.Component) {
    component = &Find<TWlVisibleComponent>(form, *options.Component, options.Form, "page element");
  } else {
    for (int i = 0; i < form.ComponentCount() && !component; ++i)
      component = dynamic_cast<TWlPage*>(form.Components(i));
    if (!component)
      throw TFailure{options.Form + ": the form has no TWlPage; name a component with --component"};
  }
  TWlCustomOptimizer* optimizer = nullptr;
  if (options.Optimizer)
    optimizer = &Find<TWlOptimizer>(form, *options.Optimizer, options.Form, "TWlOptimizer");
  WriteOutput(options.Output, component->put(optimizer));
  return 0;
}

nlohmann::ordered_json JsonSize(const std::optional<TWlBoxSize>& size) {
  if (!size) return nullptr;
  return {{"width", size->Width}, {"height", size->Height}};
}

/// One finding as a line of JSON; the page's bytes are Latin-1, JSON wants UTF-8.
std::string JsonLine(const TWlFinding& finding) {
  auto utf8 = [](const std::string& latin1) {
    std::string text;
    for (const char c : latin1) {
      const auto byte = static_cast<unsigned char>(c);
      if (byte < 0x80) {
        text += c;
      } else {
        text += static_cast<char>(0xC0 | byte >> 6);
        text += static_cast<char>(0x80 | (byte & 0x3F));
      }
    }
    return text;
  };
  const nlohmann::ordered_json line = {
      {"element", utf8(finding.Element)},     {"kind", finding.Kind},
      {"message", utf8(finding.Text)},        {"measured", JsonSize(finding.Measured)},
      {"allowed", JsonSize(finding.Allowed)}, {"fix", utf8(finding.Fix)}};
  return line.dump() + "\n";
}

int Check(const TOptions& options, const vcl::TForm& form) {
  // Image paths are relative to the page, which is written beside its form.
  TWlCheckOptions checkOptions;
  const size_t slash = options.Form.rfind('/');
  checkOptions.ImageFolder = slash == std::string::npos ? "" : options.Form.substr(0, slash);
  const std::vector<TWlFinding> findings = WlCheckForm(form, checkOptions);
  std::string report;
  for (const TWlFinding& finding : findings)
    report += options.Json ? JsonLine(finding) : options.Form + ": " + finding.Line() + "\n";
  WriteOutput(std::nullopt, report);
  return findings.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::fputs(kHelp, stdout);
    std::fputs("\n", stdout);
    std::fputs(kUsage, stdout);
    return 0;
  }
  try {
    const TOptions options = ParseOptions(argc, argv);
    const std::unique_ptr<vcl::TForm> form = vcl::LoadForm(options.Form, webloom::WlClassList());
    if (options.Command == "render") return Render(options, *form);
    if (options.Command == "format") {
      WriteOutput(options.Output, vcl::WriteForm(*form, webloom::WlClassList()));
      return 0;
    }
    return Check(options, *form);
  } catch (const TUsageError& e) {
    std::fprintf(stderr, "webloom: %s\n%s", e.Message.c_str(), kUsage);
    return 2;
  } catch (const TFailure& e) {
    std::fprintf(stderr, "webloom: %s\n", e.Message.c_str());
    return 1;
  } catch (const vcl::Exception& e) {
    std::fprintf(stderr, "webloom: %s\n", e.Message().c_str());
    return 1;
  }
}
