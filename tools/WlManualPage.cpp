// WlManualPage: the webloom(1) manual page, made from the command line's declarations.
#include "WlManualPage.h"

#include "WlCommandLine.h"

namespace webloom {

namespace {

/// Text as roff prints it: backslashes and minus signs escaped (to roff a plain '-' is a
/// hyphen, which some output devices print as one, so that a copied option would fail), a
/// control character at the start of a line made harmless.
std::string Roff(const std::string& text) {
  std::string out;
  if (!text.empty() && (text.front() == '.' || text.front() == '\'')) out += "\\&";
  for (const char c : text) {
    if (c == '\\')
      out += "\\e";
    else if (c == '-')
      out += "\\-";
    else
      out += c;
  }
  return out;
}

std::string Bold(const std::string& text) { return "\\fB" + Roff(text) + "\\fR"; }
std::string Italic(const std::string& text) { return "\\fI" + Roff(text) + "\\fR"; }

/// An option or argument as the synopsis and the option lists show it.
std::string OptionTerm(const TWlOptionInfo& option) {
  if (option.IsArgument()) return Italic(option.Name);
  std::string term = Bold(option.Name);
  if (!option.Value.empty()) term += " " + Italic(option.Value);
  return term;
}

std::string Synopsis(const std::string& program, const TWlCommand& command) {
  std::string line = Bold(program + " " + command.Name());
  for (const TWlOptionInfo& option : command.Options())
    line += option.IsArgument() ? " " + OptionTerm(option) : " [" + OptionTerm(option) + "]";
  return line + "\n";
}

}  // namespace

std::string WlManualPage(const TWlCommandLine& commandLine) {
  const std::string& program = commandLine.Program();
  std::string page = ".\\\" The manual page of " + program + ", written by `" + program +
                     " --man` from its option declarations.\n";
  page += ".TH " + Roff("WEBLOOM") + " 1 \"\" \"" + Roff(program + " " + commandLine.Version()) +
          "\" \"User Commands\"\n";
  page += ".SH NAME\n" + Roff(program) + " \\- " + Roff(commandLine.Summary()) + "\n";

  page += ".SH SYNOPSIS\n.nf\n";
  for (const auto& command : commandLine.Commands()) page += Synopsis(program, *command);
  page += Bold(program) + " " + Italic("COMMAND") + " " + Bold("--help") + "\n";
  page += Bold(program) + " " + Bold("--help") + "\n";
  page += Bold(program) + " " + Bold("--version") + "\n.fi\n";

  page += ".SH DESCRIPTION\n" + Bold(program) + " " + Roff(commandLine.Summary()) +
          ". A form is the text file (.wlf) that the designer saves. Messages go to standard "
          "error, prefixed with \"" +
          Roff(program) + ": \".\n";

  page += ".SH COMMANDS\n";
  for (const auto& command : commandLine.Commands()) {
    page += ".TP\n" + Bold(command->Name());
    for (const TWlOptionInfo& option : command->Options())
      if (option.IsArgument()) page += " " + OptionTerm(option);
    page += "\n" + Roff(command->Summary()) + "\n";
    if (command->Options().empty()) continue;
    page += ".RS\n";
    for (const TWlOptionInfo& option : command->Options())
      page += ".TP\n" + OptionTerm(option) + "\n" + Roff(option.Help) + "\n";
    page += ".RE\n";
  }

  page += ".SH OPTIONS\n";
  page += ".TP\n" + Bold("-h") + ", " + Bold("--help") +
          "\nprint the commands and their options (after a command: that command's) and end\n";
  page += ".TP\n" + Bold("--version") + "\nprint the version and end\n";
  page += ".SH EXIT STATUS\n" + Roff(commandLine.ExitStatus()) + "\n";
  return page;
}

}  // namespace webloom
