// WlFolderFiles: reads files below one folder for a browser, and nothing outside it.
//
// The designer's live page asks for what the rendered HTML refers to (images/logo.gif)
// relative to the form's folder. A relative path is taken only as plain names joined by
// "/": an absolute path, an empty name, "." and ".." are refused, and so is any name
// starting with "." (.git, .ssh), which no page should need. The path is then resolved
// with every symbolic link followed and must still lie below the folder, so a link that
// leads out of it is refused too. Only regular files are read.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "webloom/vcl/Exception.h"

namespace webloom {

/// A file that may not or cannot be read; NotFound tells a missing file from a refused path.
class EWlFileRefused : public vcl::Exception {
 public:
  EWlFileRefused(const std::string& message, bool notFound)
      : vcl::Exception(message), NotFound(notFound) {}
  bool NotFound;
};

/// Read-only access to the regular files below one folder.
class TWlFolderFiles {
 public:
  /// Largest file handed out.
  static constexpr size_t kMaxFileBytes = size_t{32} << 20;

  explicit TWlFolderFiles(std::string folder) : FFolder(std::move(folder)) {}

  const std::string& Folder() const { return FFolder; }
  /// The bytes of the file at relative (names joined by "/") below the folder;
  /// EWlFileRefused when the path leaves the folder or names no regular file.
  std::string Read(std::string_view relative) const;

 private:
  std::string FFolder;
};

/// The folder of the file at path: what comes before its last "/", "/" for a file at the
/// root, "." for a bare name.
std::string WlFolderOf(const std::string& path);

}  // namespace webloom
