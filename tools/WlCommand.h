// WlCommand: one subcommand of the webloom command.
//
// A command names itself, says in a sentence or two what it does, declares its argument and
// options once (the parser, the usage line, --help, the manual page and the shell
// completion are all made from that declaration) and then runs. TWlFormCommand is the
// common case: one stored form to load, and optionally `-o FILE` for its output. A new
// command is a small unit that derives from one of these and is added to the command line
// in webloom.cpp.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "webloom/vcl/Form.h"

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace webloom {

/// A command line that cannot be obeyed: reported with the usage, exit status 2.
struct TWlUsageError {
  std::string Message;
};

/// A failure of the command's work: reported alone, exit status 1.
struct TWlFailure {
  std::string Message;
};

/// The component of that name, which must be of class T (named className in messages).
template <class T>
T& WlFindComponentOf(const vcl::TForm& form, const std::string& name, const std::string& formPath,
                     const char* className) {
  vcl::TComponent* component = form.FindComponent(name);
  if (!component) throw TWlFailure{formPath + ": no component named '" + name + "'"};
  auto* typed = dynamic_cast<T*>(component);
  if (!typed) throw TWlFailure{formPath + ": " + component->Name() + " is not a " + className};
  return *typed;
}

/// What a value (or a command's argument) names, for the shell's completion.
enum class TWlValueKind {
  Word,    // a name or number: nothing to complete
  Form,    // a stored form: .wlf files and folders
  File,    // any file
  Folder,  // a folder
};

/// An argument or option of a command as declared: what the parser, the usage line,
/// --help, the manual page and the shell completion are made from.
struct TWlOptionInfo {
  std::string Name;   // "--component", "-o", or the argument's placeholder "FORM"
  std::string Value;  // the value's placeholder ("NAME"); empty for a flag and the argument
  std::string Help;   // what it does, in one line of lower-case words with no final stop
  TWlValueKind Kind = TWlValueKind::Word;  // what the value (or the argument) names

  bool IsArgument() const { return Name.front() != '-'; }
};

/// Appends text wrapped at width columns: the first line continues from column (the
/// column out's last line has reached), every further line is indented to indent.
void WlAppendWrapped(std::string& out, const std::string& text, size_t column, size_t indent,
                     size_t width);

class TWlCommand {
 public:
  virtual ~TWlCommand() = default;

  /// The word that selects the command ("render").
  virtual std::string Name() const = 0;
  /// What the command does, as sentences on one line (wrapped where it is shown).
  virtual std::string Summary() const = 0;
  /// Declares the command's argument and options on its parser (through the Add functions
  /// below, so that each is also listed in Options).
  virtual void Define(CLI::App& command) = 0;
  /// Does the work after a successful parse; the exit status.
  virtual int Run() = 0;

  /// The argument and options as declared by Define, in the order of the usage line.
  const std::vector<TWlOptionInfo>& Options() const { return FOptions; }
  /// The synopsis after "webloom ", e.g. "render FORM [-o FILE]" (after Define).
  std::string Usage() const;
  /// The command, its summary and its options as --help lists them: indented by two
  /// blanks, wrapped to fit a terminal, ending with a newline (after Define).
  std::string Help() const;

  /// Refuses an option given twice, or a value option without its value (TWlUsageError).
  void CheckOptions() const;

 protected:
  /// Declares the command's argument: every word that is not an option lands in slot.
  void AddArgument(CLI::App& command, const std::string& name, std::vector<std::string>& slot,
                   const std::string& help, TWlValueKind kind);
  /// Declares an option taking one value, given at most once; the value lands in slot.
  void AddValueOption(CLI::App& command, const std::string& name, const std::string& value,
                      std::optional<std::string>& slot, const std::string& help, TWlValueKind kind);
  /// Declares a flag, given at most once; slot becomes true when it is given.
  void AddFlag(CLI::App& command, const std::string& name, bool& slot, const std::string& help);

 private:
  struct TCheck {
    std::string Name;
    const CLI::Option* Option;               // owned by the parser, which outlives the check
    const std::optional<std::string>* Slot;  // the value of a value option; null for a flag
  };
  std::vector<TWlOptionInfo> FOptions;
  std::vector<TCheck> FChecks;
};

/// A command working on one stored form given as its only argument.
class TWlFormCommand : public TWlCommand {
 public:
  void Define(CLI::App& command) override;
  int Run() override;

 protected:
  /// Whether the command takes `-o FILE`, and what -o does.
  virtual bool WritesOutput() const { return true; }
  virtual std::string OutputHelp() const { return "write to FILE instead of standard output"; }
  /// Declares the command's own options (between FORM and -o).
  virtual void DefineOptions(CLI::App& command);
  /// The work on the loaded form; the exit status.
  virtual int RunOn(vcl::TForm& form) = 0;

  /// The form's path as given.
  const std::string& FormPath() const { return FForms.front(); }
  /// Writes bytes to the -o file (replacing it whole) or to standard output.
  void Write(const std::string& bytes) const;
  /// The -o file, when one was given.
  const std::optional<std::string>& OutputPath() const { return FOutput; }

 private:
  std::vector<std::string> FForms;
  std::optional<std::string> FOutput;
};

}  // namespace webloom
