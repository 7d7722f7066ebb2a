// Files: reading a file whole, and replacing a file whole or not at all.
#include "webloom/vcl/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "webloom/vcl/Exception.h"

namespace vcl {

namespace {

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
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) Fail(path, "cannot create a file beside it: ", errno);

  bool ok = WriteAll(fd, bytes) && ::fchmod(fd, NewFileMode(path)) == 0 && ::fsync(fd) == 0;
  int error = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (ok && ::rename(temporary.c_str(), path.c_str()) != 0) {
    ok = false;
    error = errno;
  }
  if (!ok) {
    ::unlink(temporary.c_str());
    Fail(path, "", error);
  }
}

}  // namespace vcl
