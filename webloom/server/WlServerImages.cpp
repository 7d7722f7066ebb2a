/*
 * Writes bitmaps as GIF files with random names into the internal image folder, returns their
 * browser paths, and deletes old ones. Both paths live in one function-local static that is filled
 * in on first access. WlWriteServerImage creates the folder, optionally stretches the bitmap, and
 * draws names from the kernel's random source until an exclusive create succeeds. It then passes
 * the descriptor to WlGifToDescriptor and turns every failure into EServerImageError, with a
 * reason that carries no path; WlGenerateServerImage swallows those errors and returns "".
 * WlCleanupTempResources scans the same folder for matching names and unlinks files older than the
 * limit.
 */
#include "webloom/server/WlServerImages.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <ctime>
#include <memory>
#include <system_error>

#include "webloom/server/WlGifMaker.h"
#include "webloom/vcl/Exception.h"
#include "webloom/vcl/StrUtils.h"

namespace webloom {

namespace {

// Each number therefore lies in 0..99999998, at most eight digits.
constexpr std::uint32_t kRandomLimit = 99999999;  // random numbers lie below this
constexpr int kNameAttempts = 100;
// 128 bits hold seconds × 10⁹ for any time_t without overflow.
__extension__ typedef __int128 Wide;  // nanosecond ages of any file time

/// The two image paths of the process, set to their defaults on first use.
struct ImagePaths {
  std::string Internal;
  std::string External = "\\images\\";

  ImagePaths() {
    char buffer[4096];
    // readlink does not terminate the text, and a result that fills the buffer may be truncated,
    // so both cases count as unknown.
    const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer);
    std::string program = length > 0 && length < static_cast<ssize_t>(sizeof buffer)
                              ? std::string(buffer, static_cast<std::size_t>(length))
                              : std::string();
    const auto slash = program.rfind('/');
    // "/srv/app/cgi" gives "/srv/app/images/"; an unknown program path gives "images/" relative to
    // the working directory.
    Internal = slash == std::string::npos ? "images/" : program.substr(0, slash) + "/images/";
  }
};

ImagePaths& Paths() {
  // Constructed on the first call, so readlink runs at most once per process.
  static ImagePaths paths;
  return paths;
}

/// A uniformly drawn number below limit from the kernel's random source.
std::uint32_t RandomBelow(std::uint32_t limit) {
  // With limit 99999999, 2^32 mod limit is 94967338. The values from there to 2^32−1 number
  // 4199999958, exactly 42 full rounds of limit.
  const std::uint32_t reject = static_cast<std::uint32_t>((std::uint64_t{1} << 32) % limit);
  for (;;) {
    std::uint32_t value = 0;
    const ssize_t got = ::getrandom(&value, sizeof value, 0);
    if (got < 0 && errno == EINTR) continue;
    // A short read or any error other than EINTR cannot yield a full value.
    if (got != static_cast<ssize_t>(sizeof value))
      throw vcl::Exception("Cannot read the system's random source");
    // Values in the incomplete last round would favour small numbers.
    if (value >= reject) return (value - reject) % limit;
  }
}

std::string Describe(int error) { return std::generic_category().message(error); }

/// Creates folder and its missing parents (a trailing "/" is ignored) under the process's
/// umask; 0 when the folder is there afterwards, else the error that kept it away.
int MakeFolders(const std::string& path) {
  std::string folder = path;
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  struct stat status {};
  if (::stat(folder.c_str(), &status) == 0) return S_ISDIR(status.st_mode) ? 0 : ENOTDIR;
  if (errno != ENOENT) return errno;
  const auto slash = folder.rfind('/');
  // For "a/b/c" the parent "a/b/" is made first. A slash at position 0 (such as "/srv") or no
  // slash at all ends the recursion.
  if (slash != std::string::npos && slash > 0)
    if (const int error = MakeFolders(folder.substr(0, slash + 1)); error != 0) return error;
  // EEXIST is accepted because another process may create the folder between the stat and the
  // mkdir; the final stat confirms it is a folder.
  if (::mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST) return errno;
  return ::stat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode) ? 0 : ENOTDIR;
}

struct DirCloser {
  // closedir also closes the descriptor that fdopendir took over.
  void operator()(DIR* dir) const { ::closedir(dir); }
};

}  // namespace

// Paths are stored as given: no "/" is added, and file names are appended directly.
void WlSetInternalImagePath(const std::string& path) { Paths().Internal = path; }
void WlSetExternalImagePath(const std::string& path) { Paths().External = path; }
std::string WlGetInternalImagePath() { return Paths().Internal; }
std::string WlGetExternalImagePath() { return Paths().External; }

std::string WlGenerateRandomFilename(const std::string& prefix, const std::string& extension) {
  const std::uint32_t first = RandomBelow(kRandomLimit);
  const std::uint32_t second = RandomBelow(kRandomLimit);
  return prefix + std::to_string(first) + "_" + std::to_string(second) + "." + extension;
}

void WlForceDirectories(const std::string& path) {
  if (path.empty()) throw vcl::Exception("Cannot create directory");
  // MakeFolders' error code is dropped here.
  MakeFolders(path);
}

std::string WlWriteServerImage(const vcl::TBitmap& bitmap, int width, int height, bool stretch) {
  const std::string folder = WlGetInternalImagePath();
  if (folder.empty())
    throw EServerImageError("Cannot write a server image: no image folder is set",
                            "no image folder is set");
  if (const int error = MakeFolders(folder); error != 0)
    throw EServerImageError("Cannot create the image folder " + folder + ": " + Describe(error),
                            "the image folder cannot be created (" + Describe(error) + ")");
  std::unique_ptr<vcl::TBitmap> stretched;
  if (stretch) {
    try {
      // Failures while building or drawing the stretched copy carry no path, so the same message
      // serves as both text and reason.
      stretched = std::make_unique<vcl::TBitmap>(width, height);
      stretched->Canvas().StretchDraw({0, 0, width, height}, bitmap);
    } catch (const vcl::Exception& e) {
      throw EServerImageError(e.Message(), e.Message());  // a size, no path
    }
  }
  // Draw names until one is free; the file is created by this call alone.
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    // Names look like "AG12345678_907.gif".
    const std::string name = WlGenerateRandomFilename("AG", "gif");
    const std::string file = folder + name;
    // O_EXCL with O_NOFOLLOW never opens an existing entry or a link, so a collision only costs
    // another draw, up to 100 draws.
    const int descriptor =
        ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (descriptor < 0) {
      const int error = errno;
      if (error == EEXIST) continue;
      throw EServerImageError("Cannot create the image file " + file + ": " + Describe(error),
                              "the image file cannot be created (" + Describe(error) + ")");
    }
    try {
      WlGifToDescriptor(stretched ? *stretched : bitmap, descriptor);
    } catch (const vcl::Exception& e) {
      ::close(descriptor);
      ::unlink(file.c_str());
      // The log message gains the file path, while the reason stays path-free.
      throw EServerImageError(e.Message() + " (" + file + ")", e.Message());
    } catch (...) {
      ::close(descriptor);
      ::unlink(file.c_str());
      throw;
    }
    // A close can report a write failure that happened late, so the incomplete file is removed.
    if (::close(descriptor) != 0) {
      const int error = errno;
      ::unlink(file.c_str());
      throw EServerImageError("Cannot write the image file " + file + ": " + Describe(error),
                              "the image file cannot be written (" + Describe(error) + ")");
    }
    // For example, "/images/" + "AG1_2.gif" gives "/images/AG1_2.gif".
    return WlGetExternalImagePath() + name;
  }
  throw EServerImageError("Cannot create an image file in " + folder + ": " +
                              std::to_string(kNameAttempts) + " random names were all taken",
                          "no free image file name was found");
}

std::string WlGenerateServerImage(const vcl::TBitmap& bitmap, int width, int height, bool stretch) {
  try {
    return WlWriteServerImage(bitmap, width, height, stretch);
  } catch (...) {
    // Every exception, not only EServerImageError, becomes the empty string.
    return "";
  }
}

void WlCleanupTempResources(int ageMinutes, int maxCount) {
  if (maxCount <= 0) return;
  // Files are named by appending to the internal path, so they are looked for the same way:
  // in the folder up to its last "/", starting with what follows it and then "AG".
  const std::string path = WlGetInternalImagePath();
  const auto slash = path.rfind('/');
  // "/srv/app/images/" gives the folder "/srv/app/images/" and the start "AG"; "/srv/app/img-"
  // gives "/srv/app/" and "IMG-AG". Both sides are uppercased so letter case does not matter.
  const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  const std::string start =
      vcl::UpperCase(path.substr(slash == std::string::npos ? 0 : slash + 1) + "AG");
  // Entries are looked up and removed relative to this opened folder rather than by rebuilt paths.
  const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return;
  std::unique_ptr<DIR, DirCloser> dir(::fdopendir(descriptor));
  // If fdopendir fails, it has not taken over the descriptor, so the descriptor is closed here.
  if (!dir) {
    ::close(descriptor);
    return;
  }
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  // One minute is 60 × 10⁹ ns, so ageMinutes 1 gives a limit of 60000000000.
  const Wide limit = static_cast<Wide>(ageMinutes) * 60 * 1000000000;
  int deleted = 0;
  // Only successful deletions count toward maxCount; scanning also stops at the end of the folder.
  while (deleted < maxCount) {
    const dirent* entry = ::readdir(dir.get());
    if (!entry) break;
    const std::string name = vcl::UpperCase(entry->d_name);
    // A name needs the start, at least nothing in between, and ".GIF": with start "AG",
    // "ag1_2.gif" matches and "AG.GIF" still matches.
    if (name.size() < start.size() + 4 || name.compare(0, start.size(), start) != 0 ||
        name.compare(name.size() - 4, 4, ".GIF") != 0)
      continue;
    struct stat status {};
    // The link itself is examined, not its target, so a link fails S_ISREG and is skipped.
    if (::fstatat(descriptor, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(status.st_mode))
      continue;
    // The age is measured from the last modification; a file written 90 s ago has the age
    // 90000000000 ns, which exceeds the one-minute limit.
    const Wide age = (static_cast<Wide>(now.tv_sec) - status.st_mtim.tv_sec) * 1000000000 +
                     (now.tv_nsec - status.st_mtim.tv_nsec);
    // A failed unlink is passed over without counting.
    if (age > limit && ::unlinkat(descriptor, entry->d_name, 0) == 0) ++deleted;
  }
}

}  // namespace webloom
