// Process: runs a program to its end, feeding its standard input while reading its output,
// or beside the test (a server, a command to interrupt) until the test stops it.
//
// Input and both outputs go through pipes that are served together (poll), so a program
// that answers while it still reads never blocks on a full pipe, however large the input
// or the output. Every program the tests start, to its end or beside them, is started here.
#pragma once

#include <sys/resource.h>
#include <sys/types.h>

#include <chrono>
#include <csignal>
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

/// A program running beside the test, started from the same description (its Input is not
/// used: standard input reads /dev/null). The test reads its standard output line by line;
/// its standard error goes to errorLog, or nowhere. It dies with the test (deathSignal reaches
/// it when the test process ends), and the destructor kills one still running.
class TRunningProcess {
 public:
  explicit TRunningProcess(const TProcess& process, const std::string& errorLog = "",
                           int deathSignal = SIGKILL);
  ~TRunningProcess();
  TRunningProcess(const TRunningProcess&) = delete;
  TRunningProcess& operator=(const TRunningProcess&) = delete;

  /// Whether the program was started (it may have ended since).
  bool Started() const { return FPid > 0; }
  pid_t Pid() const { return FPid; }
  /// The next line of standard output without its newline, or none when the output ended or
  /// no whole line came within timeout.
  std::optional<std::string> ReadLine(std::chrono::milliseconds timeout);
  /// Sends signal, if the program has not been waited for.
  void Signal(int signal);
  /// The wait status (as waitpid gives it) once the program has ended, without waiting.
  std::optional<int> Ended();
  /// Waits for the end; the wait status.
  int Wait();
  /// Sends signal and waits for the end; the wait status.
  int Stop(int signal);

 private:
  pid_t FPid = -1;
  int FOutput = -1;
  std::string FPending;  // output read past the last line handed out
  std::optional<int> FStatus;
};

}  // namespace wltest
