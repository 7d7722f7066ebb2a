// Process: runs a program to its end, feeding its standard input while reading its output.
//
// Input and both outputs go through pipes that are served together (poll), so a program
// that answers while it still reads never blocks on a full pipe, however large the input
// or the output.
#pragma once

#include <sys/resource.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace wltest {

/// A program to run: its path and arguments, with the settings below.
struct TProcess {
  explicit TProcess(std::vector<std::string> argv) : Argv(std::move(argv)) {}

  std::vector<std::string> Argv;
  /// Exactly this environment (NAME=value entries; the sanitizers' options are kept), or
  /// the test's own when unset.
  std::optional<std::vector<std::string>> Environment;
  std::string Input;
  /// When set, every write past that many bytes fails with EFBIG, the way a full disk would.
  rlim_t FileSizeLimit = 0;
  /// With FileSizeLimit: SIGXFSZ keeps its default action, which ends a program that does
  /// not ignore it itself (unset: it starts ignored, so only the write fails).
  bool FileSizeSignal = false;
  /// The folder to run in; the test's own when empty.
  std::string Folder;
  /// When set, the program runs as this user id, with the group id of the same number
  /// (only a test running as root may change users).
  std::optional<uid_t> User;
};

struct TProcessResult {
  int ExitCode = -1;  ///< -1 when the program did not exit by itself
  int Signal = 0;     ///< the signal that ended it, or 0
  std::string Out;
  std::string Err;
};

/// Runs the process to its end; a program that cannot be started exits with 127.
TProcessResult RunProcess(const TProcess& process);

}  // namespace wltest
