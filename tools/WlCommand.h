// WlCommand: one subcommand of the webloom command.
//
// A command names itself, describes its usage and help, declares its arguments on the
// command-line parser and then runs. TWlFormCommand is the common case: one stored form
// to load, and optionally `-o FILE` for its output. A new command is a small unit that
// derives from one of these and is added to the command line in webloom.cpp.
#pragma once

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

class TWlCommand {
 public:
  virtual ~TWlCommand() = default;

  /// The word that selects the command ("render").
  virtual std::string Name() const = 0;
  /// The synopsis after "webloom ", e.g. "render FORM [-o FILE]".
  virtual std::string Usage() const = 0;
  /// What the command does and its options, indented by two blanks, one item a line.
  virtual std::string Help() const = 0;
  /// Declares the command's options and arguments on its parser.
  virtual void Define(CLI::App& command) = 0;
  /// Does the work after a successful parse; the exit status.
  virtual int Run() = 0;

  /// Refuses a value option given twice or without its value (TWlUsageError).
  void CheckValueOptions() const;

 protected:
  /// Declares an option taking one value, given at most once; the value lands in slot.
  void AddValueOption(CLI::App& command, const std::string& name, std::optional<std::string>& slot,
                      const std::string& help);

 private:
  struct TValueOption {
    std::string Name;
    const CLI::Option* Option;  // owned by the parser, which outlives the check
    const std::optional<std::string>* Slot;
  };
  std::vector<TValueOption> FValueOptions;
};

/// A command working on one stored form given as its only argument.
class TWlFormCommand : public TWlCommand {
 public:
  void Define(CLI::App& command) override;
  int Run() override;

 protected:
  /// Whether the command takes `-o FILE`.
  virtual bool WritesOutput() const { return true; }
  /// Declares the command's own options (besides FORM and -o).
  virtual void DefineOptions(CLI::App& command);
  /// The work on the loaded form; the exit status.
  virtual int RunOn(const vcl::TForm& form) = 0;

  /// The form's path as given.
  const std::string& FormPath() const { return FForms.front(); }
  /// Writes bytes to the -o file (replacing it whole) or to standard output.
  void Write(const std::string& bytes) const;

 private:
  std::vector<std::string> FForms;
  std::optional<std::string> FOutput;
};

}  // namespace webloom
