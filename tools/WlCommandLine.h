// WlCommandLine: the webloom command's parser, dispatcher and error reporting.
//
// Holds the subcommands, parses the arguments with CLI11, runs the chosen command and
// turns every outcome into an exit status: 0 success, 1 a failure of the work (any
// exception, reported as "webloom: message"), 2 a usage error (reported with the usage).
// `webloom --help`, `webloom --version` and `webloom COMMAND --help` answer on standard
// output with status 0, as do the two outputs the build installs: `webloom --man` (the
// manual page) and `webloom --completion bash` (the shell's completion script), which are
// made from the same declarations as --help.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "WlCommand.h"

namespace webloom {

class TWlCommandLine {
 public:
  /// program names the command in messages; version is what --version prints after it.
  TWlCommandLine(std::string program, std::string version);

  /// Adds a subcommand; commands are listed in the order added.
  void Add(std::unique_ptr<TWlCommand> command);

  /// Parses argv, runs the chosen command and returns the exit status. Never throws.
  int Run(int argc, char** argv);

  const std::string& Program() const { return FProgram; }
  const std::string& Version() const { return FVersion; }
  /// What the program does, in lower-case words with no final stop.
  std::string Summary() const;
  /// What each exit status means, as sentences on one line.
  std::string ExitStatus() const;
  /// The commands, each with its options declared (once Run has begun the parse).
  const std::vector<std::unique_ptr<TWlCommand>>& Commands() const { return FCommands; }

 private:
  int Dispatch(int argc, char** argv);
  std::string UsageText() const;
  std::string HelpText() const;

  std::string FProgram;
  std::string FVersion;
  std::vector<std::unique_ptr<TWlCommand>> FCommands;
};

}  // namespace webloom
