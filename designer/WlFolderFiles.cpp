// WlFolderFiles: reads files below one folder for a browser, and nothing outside it.
#include "designer/WlFolderFiles.h"

#include <sys/stat.h>

#include <climits>
#include <cstdlib>
#include <memory>

#include "webloom/vcl/Files.h"
#include "webloom/vcl/FormReader.h"
#include "webloom/vcl/StrUtils.h"

namespace webloom {

namespace {

// The path with every link followed, or empty when some part of it does not exist.
std::string Resolved(const std::string& path) {
  // realpath allocates its result with malloc when given a null buffer, so the unique_ptr frees it
  // on every exit; a null result means some part is missing or unreadable.
  const std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr),
                                                         &std::free);
  return real ? std::string(real.get()) : std::string();
}

// Refuses a relative path that is not plain names joined by "/".
void CheckNames(std::string_view relative) {
  const std::string shown = vcl::Abbreviated(relative);
  if (relative.empty()) throw EWlFileRefused("no file named", false);
  if (relative.find('\0') != std::string_view::npos)
    throw EWlFileRefused("a file name holds no NUL character", false);
  if (relative.front() == '/')
    throw EWlFileRefused(
        "'" + shown + "' is absolute; only paths below the form's folder are served", false);
  // Walks the names between slashes: for "images/logo.gif" the first pass reads "images" (slash at
  // 6), the next starts at 7, finds no slash and reads "logo.gif" to the end, then returns.
  size_t start = 0;
  for (;;) {
    const size_t slash = relative.find('/', start);
    const std::string_view name = relative.substr(start, slash - start);
    // Catches "a//b" and a trailing "/" as empty names; the '.' test also covers "." and "..".
    if (name.empty() || name.front() == '.')
      throw EWlFileRefused("'" + shown +
                               "' is not a plain path below the form's folder: empty names and "
                               "names starting with '.' are refused",
                           false);
    if (slash == std::string_view::npos) return;
    start = slash + 1;
  }
}

}  // namespace

std::string TWlFolderFiles::Read(std::string_view relative) const {
  CheckNames(relative);
  const std::string shown = vcl::Abbreviated(relative);
  // The folder is resolved as well, so a folder reached through a link is compared by its real
  // path.
  const std::string root = Resolved(FFolder);
  if (root.empty()) throw EWlFileRefused("the form's folder " + FFolder + " is gone", true);
  const std::string target = Resolved(FFolder + "/" + std::string(relative));
  if (target.empty()) throw EWlFileRefused("no file '" + shown + "' in the form's folder", true);
  // The trailing "/" keeps "/forms/ab" from passing as below "/forms/a"; a root of "/" already
  // ends in one.
  const std::string below = root == "/" ? root : root + "/";
  if (target.compare(0, below.size(), below) != 0)
    throw EWlFileRefused("'" + shown + "' leads out of the form's folder", false);
  struct stat info {};
  // Directories and other non-regular entries are reported as not found rather than as leaving the
  // folder.
  if (::stat(target.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
    throw EWlFileRefused("'" + shown + "' is not a file", true);
  return vcl::ReadFileBytes(target, kMaxFileBytes);
}

std::string WlFolderOf(const std::string& path) {
  // "forms/a.dfm" gives "forms", "/a.dfm" gives "/", and "a.dfm" gives ".".
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

}  // namespace webloom
