// Process: runs a program to its end, feeding its standard input while reading its output.
#include "support/Process.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace wltest {

namespace {

// Both ends are close-on-exec, so only the copies that dup2 places on 0, 1 and 2 survive into the
// program.
struct TPipe {
  int Read = -1, Write = -1;
  bool Open() {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) return false;
    Read = ends[0], Write = ends[1];
    return true;
  }
};

// Resetting to -1 makes a second call do nothing, and it is how the poll loop tells that an end is
// closed.
void CloseFd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

// In the child: standard input, output and error from the three descriptors, the process's
// settings, then the program. deathSignal, when not 0, reaches the child when parent ends.
[[noreturn]] void StartChild(const TProcess& process, int in, int out, int err, int deathSignal,
                             pid_t parent) {
  // dup2's copies do not keep close-on-exec. Exit code 126 marks a failed setup, distinct from 127
  // for a failed exec.
  if (::dup2(in, 0) < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0) _exit(126);
  if (!process.Folder.empty() && ::chdir(process.Folder.c_str()) != 0) _exit(126);
  if (process.FileSizeLimit > 0) {
    // Soft and hard limits are equal, so the program cannot raise its own limit.
    const rlimit limit{process.FileSizeLimit, process.FileSizeLimit};
    ::signal(SIGXFSZ, process.FileSizeSignal ? SIG_DFL : SIG_IGN);
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(126);
  }
  // Supplementary groups and the group id are dropped before the user id, because after setuid the
  // process no longer has the privilege to change them.
  if (process.User && (::setgroups(0, nullptr) != 0 || ::setgid(*process.User) != 0 ||
                       ::setuid(*process.User) != 0))
    _exit(126);
  // After the user changes, which clears it.
  if (deathSignal != 0 && (::prctl(PR_SET_PDEATHSIG, deathSignal) != 0 || ::getppid() != parent))
    _exit(126);
  // The test's own dispositions are not the program's: an ignored SIGINT could not be trapped.
  ::signal(SIGPIPE, SIG_DFL);
  ::signal(SIGINT, SIG_DFL);
  std::vector<char*> argv;
  for (const std::string& arg : process.Argv) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  // Without an Environment, execv passes on the test's own environment.
  if (!process.Environment) {
    ::execv(argv[0], argv.data());
    _exit(127);
  }
  // This is a copy, so appending the sanitizer options leaves the caller's description unchanged.
  std::vector<std::string> entries = *process.Environment;
  // Sanitizer runtimes read their options from the environment.
  for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"})
    if (const char* value = std::getenv(name)) entries.push_back(std::string(name) + "=" + value);
  std::vector<char*> env;
  for (std::string& entry : entries) env.push_back(entry.data());
  env.push_back(nullptr);
  ::execve(argv[0], argv.data(), env.data());
  _exit(127);
}

}  // namespace

TProcessResult RunProcess(const TProcess& process) {
  // A program that stops reading early must not end the test with SIGPIPE.
  ::signal(SIGPIPE, SIG_IGN);
  TProcessResult result;
  TPipe in, out, err;
  // An empty Argv or a failed pipe returns the default result: ExitCode -1 and Signal 0.
  if (process.Argv.empty() || !in.Open() || !out.Open() || !err.Open()) return result;
  const pid_t parent = ::getpid();
  const pid_t pid = ::fork();
  if (pid == 0) StartChild(process, in.Read, out.Write, err.Write, 0, parent);
  // The parent closes the child's ends; otherwise out and err would never reach end-of-file and
  // the loop would not finish.
  CloseFd(in.Read), CloseFd(out.Write), CloseFd(err.Write);
  if (pid < 0) {
    CloseFd(in.Write), CloseFd(out.Read), CloseFd(err.Read);
    return result;
  }
  // A blocking write of more than the pipe holds would wait for the program to read it all,
  // while the program waits for its output to be read.
  ::fcntl(in.Write, F_SETFL, ::fcntl(in.Write, F_GETFL) | O_NONBLOCK);
  size_t written = 0;
  // Empty input closes stdin at once, so the program sees end of input immediately.
  if (process.Input.empty()) CloseFd(in.Write);
  while (in.Write >= 0 || out.Read >= 0 || err.Read >= 0) {
    // Closed ends are -1, which poll ignores with revents 0, so only the open ends are served.
    pollfd fds[3] = {{in.Write, POLLOUT, 0}, {out.Read, POLLIN, 0}, {err.Read, POLLIN, 0}};
    // An interrupted poll is retried; any other error leaves the loop and goes straight to the
    // wait.
    if (::poll(fds, 3, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (fds[0].revents) {
      const ssize_t n =
          ::write(in.Write, process.Input.data() + written, process.Input.size() - written);
      if (n > 0) written += static_cast<size_t>(n);
      // Any error other than EINTR or EAGAIN, such as EPIPE once the program closes stdin (SIGPIPE
      // is ignored), counts as all input written, so stdin closes.
      if (n < 0 && errno != EINTR && errno != EAGAIN) written = process.Input.size();  // gone
      if (written == process.Input.size()) CloseFd(in.Write);
    }
    for (int i = 1; i < 3; ++i) {
      if (!fds[i].revents) continue;
      // Hang-up also sets revents; read then returns 0 and the end is closed.
      int& fd = i == 1 ? out.Read : err.Read;
      char buffer[65536];
      const ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n > 0)
        (i == 1 ? result.Out : result.Err).append(buffer, static_cast<size_t>(n));
      else if (n == 0 || errno != EINTR)
        CloseFd(fd);
    }
  }
  CloseFd(in.Write), CloseFd(out.Read), CloseFd(err.Read);
  int status = 0;
  // waitpid is retried when interrupted, so the child is always reaped.
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status)) result.ExitCode = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.Signal = WTERMSIG(status);
  return result;
}

// Only stdout is a pipe. fork is tried only when both /dev/null and the error log opened;
// otherwise FPid stays -1 and Started() is false.
TRunningProcess::TRunningProcess(const TProcess& process, const std::string& errorLog,
                                 int deathSignal) {
  TPipe out;
  if (process.Argv.empty() || !out.Open()) return;
  const int in = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  const int err = errorLog.empty()
                      ? ::open("/dev/null", O_WRONLY | O_CLOEXEC)
                      : ::open(errorLog.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  const pid_t parent = ::getpid();
  if (in >= 0 && err >= 0) FPid = ::fork();
  if (FPid == 0) StartChild(process, in, out.Write, err, deathSignal, parent);
  if (in >= 0) ::close(in);
  if (err >= 0) ::close(err);
  // Closing the write end lets ReadLine see end-of-file once the program exits.
  CloseFd(out.Write);
  FOutput = out.Read;
}

TRunningProcess::~TRunningProcess() {
  // A program that has not been waited for is killed and reaped.
  if (FPid > 0 && !FStatus) Stop(SIGKILL);
  CloseFd(FOutput);
}

std::optional<std::string> TRunningProcess::ReadLine(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  // The time left is recomputed on every pass, so the whole call stays within timeout however many
  // reads it takes.
  for (size_t end; (end = FPending.find('\n')) == std::string::npos;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                          deadline - std::chrono::steady_clock::now())
                          .count();
    pollfd wait{FOutput, POLLIN, 0};
    // On a timeout, any partial line stays in FPending for a later call.
    if (FOutput < 0 || left <= 0 || ::poll(&wait, 1, static_cast<int>(left)) <= 0)
      return std::nullopt;
    char buffer[4096];
    const ssize_t n = ::read(FOutput, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    // At end of output, text after the last newline stays in FPending and is never returned.
    if (n <= 0) {
      CloseFd(FOutput);
      return std::nullopt;
    }
    FPending.append(buffer, static_cast<size_t>(n));
  }
  const size_t end = FPending.find('\n');
  std::string line = FPending.substr(0, end);
  // For "ab\ncd" the call returns "ab" and leaves "cd" pending.
  FPending.erase(0, end + 1);
  return line;
}

void TRunningProcess::Signal(int signal) {
  // Once the status is cached the pid has been reaped and may belong to another process, so no
  // signal is sent.
  if (FPid > 0 && !FStatus) ::kill(FPid, signal);
}

std::optional<int> TRunningProcess::Ended() {
  int status = 0;
  // WNOHANG returns 0 while the program runs. The status is cached so waitpid is never called
  // again for a reaped pid.
  if (FPid > 0 && !FStatus && ::waitpid(FPid, &status, WNOHANG) == FPid) FStatus = status;
  return FStatus;
}

int TRunningProcess::Wait() {
  int status = 0;
  if (FPid > 0 && !FStatus) {
    while (::waitpid(FPid, &status, 0) < 0 && errno == EINTR) {
    }
    FStatus = status;
  }
  // Returns -1 when the program was never started.
  return FStatus.value_or(-1);
}

int TRunningProcess::Stop(int signal) {
  Signal(signal);
  return Wait();
}

}  // namespace wltest
