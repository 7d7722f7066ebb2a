// WlPaletteCommand: `webloom palette`, which loads the package as a designer does and shows
// what it registered.
//
// The package library is opened with dlopen and its entry point called; the report lists
// the package information and every palette page with its classes, as registered. The
// palette bitmaps can be written out as BMP files and the icon as an ICO file.
#pragma once

#include <optional>
#include <string>

namespace webloom {

struct TWlPaletteOptions {
  /// The package library to load; none: the library this program is linked with.
  std::optional<std::string> Package;
  /// The folder to write the bitmaps and the icon into (created if missing); none: no files.
  std::optional<std::string> Bitmaps;
};

/// Loads the package, writes the bitmaps when asked, and returns the report. Raises
/// vcl::Exception when the library cannot be loaded, has no entry point, or a file cannot
/// be written.
std::string WlPaletteCommand(const TWlPaletteOptions& options);

}  // namespace webloom
