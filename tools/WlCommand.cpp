// WlCommand: one subcommand of the webloom command.
#include "WlCommand.h"

#include <CLI/CLI.hpp>

#include "WlOutputFile.h"
#include "webloom/package/WlClassList.h"
#include "webloom/vcl/Files.h"
#include "webloom/vcl/FormReader.h"

namespace webloom {

namespace {

// Where --help starts a command's summary and an option's help, and where it wraps.
constexpr size_t kSummaryColumn = 16;
constexpr size_t kOptionColumn = 25;
constexpr size_t kHelpWidth = 92;

// Adds blanks up to column, but always at least one: from 20 with column 16, it adds a single
// blank.
void Pad(std::string& out, size_t from, size_t column) {
  out.append(from < column ? column - from : 1, ' ');
}

}  // namespace

// Words are split at single blanks. A word that would pass width starts a new line at indent, but
// the first word of a line stays on it however long it is, so no empty line appears.
void WlAppendWrapped(std::string& out, const std::string& text, size_t column, size_t indent,
                     size_t width) {
  size_t at = 0;
  bool lineStarted = false;
  while (at < text.size()) {
    const size_t end = std::min(text.find(' ', at), text.size());
    const size_t length = end - at;
    // The 1 counts the blank before the word: at column 80 with width 92, a 12-letter word needs
    // 93, so it wraps.
    if (lineStarted && column + 1 + length > width) {
      out += '\n';
      out.append(indent, ' ');
      column = indent;
      lineStarted = false;
    }
    if (lineStarted) {
      out += ' ';
      ++column;
    }
    out.append(text, at, length);
    column += length;
    lineStarted = true;
    // Skips the blank. After the last word, at becomes size + 1 and the loop ends. Two blanks in a
    // row give an empty word, which is kept as an extra blank.
    at = end + 1;
  }
  out += '\n';
}

// Arguments stand bare and options stand in brackets, in declaration order: "check FORM [--json]
// [--fix] [--browser ENGINE] [-o FILE]".
std::string TWlCommand::Usage() const {
  std::string usage = Name();
  for (const TWlOptionInfo& option : FOptions) {
    if (option.IsArgument()) {
      usage += " " + option.Name;
      continue;
    }
    usage += " [" + option.Name;
    if (!option.Value.empty()) usage += " " + option.Value;
    usage += "]";
  }
  return usage;
}

std::string TWlCommand::Help() const {
  std::string help = "  " + Name();
  for (const TWlOptionInfo& option : FOptions)
    if (option.IsArgument()) help += " " + option.Name;
  Pad(help, help.size(), kSummaryColumn);
  // When the name and argument reach column 16, Pad added one blank, and the summary continues
  // from there instead of at column 16.
  WlAppendWrapped(help, Summary(), std::max(help.size(), kSummaryColumn), kSummaryColumn,
                  kHelpWidth);
  for (const TWlOptionInfo& option : FOptions) {
    if (option.IsArgument()) continue;  // its place is in the first line; the summary says it
    const size_t lineStart = help.size();
    help += "      " + option.Name;
    if (!option.Value.empty()) help += " " + option.Value;
    // "      --browser ENGINE" is 22 columns and is padded to 25; a longer name gets one blank.
    Pad(help, help.size() - lineStart, kOptionColumn);
    WlAppendWrapped(help, option.Help, std::max(help.size() - lineStart, kOptionColumn),
                    kOptionColumn, kHelpWidth);
  }
  return help;
}

void TWlCommand::AddArgument(CLI::App& command, const std::string& name,
                             std::vector<std::string>& slot, const std::string& help,
                             TWlValueKind kind) {
  // A vector slot makes the parser collect every positional word; the command's Run checks how
  // many there are.
  command.add_option(name, slot, help);
  FOptions.push_back({name, "", help, kind});
}

void TWlCommand::AddValueOption(CLI::App& command, const std::string& name,
                                const std::string& value, std::optional<std::string>& slot,
                                const std::string& help, TWlValueKind kind) {
  // Zero or one value per occurrence, all occurrences kept: the check after the parse
  // then words both faults itself instead of the parser's generic messages.
  const CLI::Option* option = command.add_option(name, help)
                                  ->expected(0, 1)
                                  ->take_all()
                                  ->each([&slot](const std::string& text) { slot = text; });
  FOptions.push_back({name, value, help, kind});
  // The check keeps the slot's address, so the slot must live as long as the command does.
  FChecks.push_back({name, option, &slot});
}

void TWlCommand::AddFlag(CLI::App& command, const std::string& name, bool& slot,
                         const std::string& help) {
  // TakeLast lets a repeated flag through the parse, so CheckOptions can refuse it with its own
  // message.
  const CLI::Option* option =
      command.add_flag(name, slot, help)->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  FOptions.push_back({name, "", help, TWlValueKind::Word});
  FChecks.push_back({name, option, nullptr});
}

void TWlCommand::CheckOptions() const {
  for (const TCheck& check : FChecks) {
    if (check.Option->count() > 1) throw TWlUsageError{check.Name + " given twice"};
    // A value option counted once but without a value leaves the slot empty or holding an empty
    // string. Flags have no slot and skip this check.
    if (check.Slot && check.Option->count() == 1 && (!*check.Slot || check.Slot->value().empty()))
      throw TWlUsageError{check.Name + " needs a value"};
  }
}

// FORM comes first, the command's own options next and -o last, which is the order Usage and Help
// list them in.
void TWlFormCommand::Define(CLI::App& command) {
  AddArgument(command, "FORM", FForms, "the stored form (.wlf)", TWlValueKind::Form);
  DefineOptions(command);
  if (WritesOutput())
    AddValueOption(command, "-o", "FILE", FOutput, OutputHelp(), TWlValueKind::File);
}

void TWlFormCommand::DefineOptions(CLI::App&) {}

int TWlFormCommand::Run() {
  // AddArgument accepts any number of words, so exactly one form is required here.
  if (FForms.empty()) throw TWlUsageError{"missing FORM for " + Name()};
  if (FForms.size() > 1)
    throw TWlUsageError{"more than one form given ('" + FForms[0] + "' and '" + FForms[1] + "')"};
  const std::unique_ptr<vcl::TForm> form = vcl::LoadForm(FormPath(), WlClassList());
  return RunOn(*form);
}

void TWlFormCommand::Write(const std::string& bytes) const {
  if (FOutput)
    vcl::ReplaceFile(*FOutput, bytes);
  else
    WlWriteStandardOutput(bytes);
}

}  // namespace webloom
