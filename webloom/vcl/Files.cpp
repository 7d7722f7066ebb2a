// Files: reading a file whole, and replacing a file whole or not at all.
#include "webloom/vcl/Files.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "webloom/vcl/Exception.h"

namespace vcl {

namespace {

// The temporary of the replacement under way, for the signal handler: a static buffer and
// a flag, written only while the signals are blocked, so the handler never sees half of a
// path. Kept only once RemoveTemporaryOnSignals has been called.
char gTemporary[PATH_MAX + 1];
volatile std::sig_atomic_t gHasTemporary = 0;
std::atomic<bool> gGuarded{false};
void (*gTestHook)(const char*) = nullptr;
constexpr int kEndingSignals[] = {SIGTERM, SIGINT, SIGHUP};

extern "C" void RemoveTemporaryAndEnd(int signal) {
  if (gHasTemporary) ::unlink(gTemporary);
  gHasTemporary = 0;
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  ::sigaction(signal, &fallback, nullptr);
  // Pending until the handler returns (the signal is blocked while it runs), then it ends
  // the process with the default action, so the parent sees the signal.
  ::raise(signal);
}

/// Blocks the ending signals in its scope while the temporary is created, renamed or
/// removed, so that its name and the handler's copy of it change together.
class TEndingSignalsBlocked {
 public:
  TEndingSignalsBlocked() : FActive(gGuarded.load()) {
    if (!FActive) return;
    sigset_t set;
    sigemptyset(&set);
    for (int signal : kEndingSignals) sigaddset(&set, signal);
    ::pthread_sigmask(SIG_BLOCK, &set, &FOld);
  }
  ~TEndingSignalsBlocked() {
    if (FActive) ::pthread_sigmask(SIG_SETMASK, &FOld, nullptr);
  }
  TEndingSignalsBlocked(const TEndingSignalsBlocked&) = delete;
  TEndingSignalsBlocked& operator=(const TEndingSignalsBlocked&) = delete;

  /// The handler removes path from now on (when the signals are guarded and it fits).
  void Remember(const std::string& path) {
    if (!FActive || path.size() >= sizeof gTemporary) return;
    std::memcpy(gTemporary, path.c_str(), path.size() + 1);
    gHasTemporary = 1;
  }
  /// The handler removes nothing.
  void Forget() {
    if (FActive) gHasTemporary = 0;
  }

 private:
  bool FActive;
  sigset_t FOld{};
};

[[noreturn]] void Fail(const std::string& path, const std::string& what, int error) {
  throw EInOutError("cannot write " + path + ": " + what + std::strerror(error));
}

/// Writes all bytes to fd; false with errno set when a write fails.
bool WriteAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

/// Whether path names something that cannot be replaced by a rename: a device, pipe or
/// socket, or the very file that standard output already writes to.
bool WrittenInPlace(const std::string& path) {
  struct stat target {};
  if (::stat(path.c_str(), &target) != 0) return false;  // missing or dangling: a new file
  if (!S_ISREG(target.st_mode) && !S_ISDIR(target.st_mode)) return true;
  struct stat out {};
  return S_ISREG(target.st_mode) && ::fstat(STDOUT_FILENO, &out) == 0 &&
         out.st_dev == target.st_dev && out.st_ino == target.st_ino;
}

void WriteInPlace(const std::string& path, const std::string& bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) Fail(path, "", errno);
  const bool written = WriteAll(fd, bytes);
  const int error = errno;
  if (::close(fd) != 0 && written) Fail(path, "", errno);
  if (!written) Fail(path, "", error);
}

/// The permission bits a new file of that name gets: those of the regular file it
/// replaces, or the usual ones under the process's file-creation mask.
mode_t NewFileMode(const std::string& path) {
  struct stat old {};
  if (::lstat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) return old.st_mode & 07777;
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

std::string ReadFileBytes(const std::string& path, size_t maxBytes) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) throw EInOutError(path + ": cannot open: " + std::strerror(errno));
  std::string bytes;
  char buffer[65536];
  size_t count;
  while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
    if (count > maxBytes - bytes.size()) {
      std::fclose(file);
      throw EInOutError(path + ": larger than " + std::to_string(maxBytes) +
                        " bytes; expected a file of at most that size");
    }
    bytes.append(buffer, count);
  }
  const bool failed = std::ferror(file) != 0;
  const int error = errno;
  std::fclose(file);
  if (failed) throw EInOutError(path + ": cannot read: " + std::strerror(error));
  return bytes;
}

void ReplaceFile(const std::string& path, const std::string& bytes) {
  if (path.empty()) throw EInOutError("cannot write a file with an empty name");
  if (WrittenInPlace(path)) return WriteInPlace(path, bytes);

  const size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (name.empty()) Fail(path, "", EISDIR);
  std::string temporary = folder + "." + name + ".XXXXXX";
  int fd = -1;
  {
    TEndingSignalsBlocked blocked;
    fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) Fail(path, "cannot create a file beside it: ", errno);
    blocked.Remember(temporary);
  }
  if (gTestHook) gTestHook(temporary.c_str());

  bool ok = WriteAll(fd, bytes) && ::fchmod(fd, NewFileMode(path)) == 0 && ::fsync(fd) == 0;
  int error = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  TEndingSignalsBlocked blocked;
  if (ok && ::rename(temporary.c_str(), path.c_str()) != 0) {
    ok = false;
    error = errno;
  }
  if (!ok) ::unlink(temporary.c_str());
  blocked.Forget();
  if (!ok) Fail(path, "", error);
}

void RemoveTemporaryOnSignals() {
  std::signal(SIGXFSZ, SIG_IGN);
  gGuarded = true;
  for (int signal : kEndingSignals) {
    struct sigaction old {};
    ::sigaction(signal, nullptr, &old);
    if (old.sa_handler == SIG_IGN) continue;  // as nohup left it
    struct sigaction action {};
    action.sa_handler = RemoveTemporaryAndEnd;
    sigemptyset(&action.sa_mask);
    for (int other : kEndingSignals) sigaddset(&action.sa_mask, other);
    ::sigaction(signal, &action, nullptr);
  }
}

void SetReplaceFileTestHook(void (*hook)(const char* temporary)) { gTestHook = hook; }

}  // namespace vcl
