// WlCommandLine: the webloom command's parser, dispatcher and error reporting.
#include "WlCommandLine.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <new>
#include <optional>

#include "WlBashCompletion.h"
#include "WlManualPage.h"
#include "webloom/vcl/Exception.h"
#include "webloom/vcl/StrUtils.h"

namespace webloom {

namespace {

// Flushes at once, so what is printed on one stream is out before anything printed later on the
// other.
void Print(std::FILE* stream, const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stream);
  std::fflush(stream);
}

/// The first argument the parser left over that looks like an option ("--" ends options).
std::optional<std::string> UnknownOption(const std::vector<std::string>& remaining) {
  // A lone "-" is not taken for an option.
  for (const std::string& arg : remaining)
    if (arg.size() > 1 && arg[0] == '-' && arg != "--") return arg;
  return std::nullopt;
}

}  // namespace

TWlCommandLine::TWlCommandLine(std::string program, std::string version)
    : FProgram(std::move(program)), FVersion(std::move(version)) {}

void TWlCommandLine::Add(std::unique_ptr<TWlCommand> command) {
  FCommands.push_back(std::move(command));
}

std::string TWlCommandLine::UsageText() const {
  std::string usage = "Usage:\n";
  for (const auto& command : FCommands) usage += "  " + FProgram + " " + command->Usage() + "\n";
  usage += "  " + FProgram + " COMMAND --help\n";
  usage += "  " + FProgram + " --help\n";
  usage += "  " + FProgram + " --version\n";
  return usage;
}

std::string TWlCommandLine::Summary() const {
  return "renders, formats, checks, previews and designs stored WebLoom forms and shows the "
         "package's palette";
}

std::string TWlCommandLine::ExitStatus() const {
  return "0 success (check: nothing found); 1 the form cannot be read or written, the package "
         "cannot be loaded, or check found something; 2 usage error.";
}

std::string TWlCommandLine::HelpText() const {
  std::string help = FProgram + ": ";
  // The summary continues after the program's name and wraps at 90 columns, with further lines
  // indented by two.
  WlAppendWrapped(help, Summary() + ".", help.size(), 2, 90);
  help += "\nCommands:\n";
  for (const auto& command : FCommands) help += command->Help();
  const std::string label = "Exit status: ";
  help += "\n" + label;
  WlAppendWrapped(help, ExitStatus(), label.size(), 0, 90);
  return help;
}

int TWlCommandLine::Dispatch(int argc, char** argv) {
  CLI::App app(HelpText(), FProgram);
  // set_help_flag with no name drops CLI11's own help flag. -h and --help are declared below as
  // plain flags, so this code answers help itself.
  app.set_help_flag();
  // Unknown words stay in remaining instead of failing the parse, so the messages below can name
  // them.
  app.allow_extras();
  // Zero or one subcommand, so the top-level flags can be given alone.
  app.require_subcommand(0, 1);
  bool help = false, version = false, manual = false;
  std::string completion;
  app.add_flag("-h,--help", help);
  app.add_flag("--version", version);
  // What the build installs beside the program; not listed in --help.
  app.add_flag("--man", manual);
  app.add_option("--completion", completion);

  struct TEntry {
    TWlCommand* Command;
    CLI::App* Parser;
    bool Help = false;
  };
  std::vector<TEntry> entries;
  // Each entry's Help is bound by address to a subcommand's flag, so the vector must not
  // reallocate while entries are added.
  entries.reserve(FCommands.size());
  for (const auto& command : FCommands) {
    CLI::App* sub = app.add_subcommand(command->Name());
    sub->set_help_flag();
    sub->allow_extras();
    entries.push_back({command.get(), sub});
    sub->add_flag("-h,--help", entries.back().Help);
    command->Define(*sub);
  }

  // A parse failure throws CLI::ParseError, which Run reports as a usage error.
  app.parse(argc, argv);

  for (const TEntry& entry : entries) {
    if (!entry.Parser->parsed()) continue;
    // Help comes before every other check: `check --help --json --json` prints the help with
    // status 0.
    if (entry.Help) {
      Print(stdout,
            "Usage: " + FProgram + " " + entry.Command->Usage() + "\n\n" + entry.Command->Help());
      return 0;
    }
    if (const auto option = UnknownOption(entry.Parser->remaining()))
      throw TWlUsageError{"unknown option '" + *option + "' for " + entry.Command->Name()};
    // Options given twice or without their value are refused before the command runs.
    entry.Command->CheckOptions();
    return entry.Command->Run();
  }
  // With no subcommand, the top-level flags are answered in this order, and the first one given
  // wins.
  if (help) {
    Print(stdout, HelpText() + "\n" + UsageText());
    return 0;
  }
  if (version) {
    Print(stdout, FProgram + " " + FVersion + "\n");
    return 0;
  }
  if (manual) {
    Print(stdout, WlManualPage(*this));
    return 0;
  }
  // An empty value is treated as not given.
  if (!completion.empty()) {
    if (completion != "bash")
      throw TWlUsageError{"--completion expects 'bash', found '" + completion + "'"};
    Print(stdout, WlBashCompletion(*this));
    return 0;
  }
  const std::vector<std::string> remaining = app.remaining();
  if (const auto option = UnknownOption(remaining))
    throw TWlUsageError{"unknown option '" + *option + "'"};
  // Nothing option-like remained, so the first leftover word was meant as a command.
  if (!remaining.empty()) throw TWlUsageError{"unknown command '" + remaining.front() + "'"};
  // No command, flag or word was given.
  throw TWlUsageError{"missing command"};
}

int TWlCommandLine::Run(int argc, char** argv) {
  std::string message;
  // Status 1 stays for every failure except usage errors.
  int status = 1;
  try {
    return Dispatch(argc, argv);
  } catch (const TWlUsageError& e) {
    message = e.Message + "\n" + UsageText();
    status = 2;
  } catch (const CLI::ParseError& e) {
    message = e.what() + ("\n" + UsageText());
    status = 2;
  } catch (const TWlFailure& e) {
    message = e.Message + "\n";
  } catch (const std::bad_alloc&) {
    // Caught ahead of std::exception, so a fixed message is printed without relying on the
    // exception's own text.
    message = "out of memory\n";
  } catch (const std::exception& e) {
    message = e.what() + std::string("\n");
  } catch (...) {
    message = "unexpected error\n";
  }
  // Messages may quote the form's texts: their control characters are shown escaped.
  Print(stderr, FProgram + ": " + vcl::VisibleControls(message, true));
  return status;
}

}  // namespace webloom
