// WlPaletteCommand: `webloom palette` loads the package as a designer does and shows what it
// registered.
//
// The package library is opened with dlopen and its entry point called; the report lists
// the package information and every palette page with its classes, as registered. With
// --bitmaps the palette bitmaps are written out as BMP files and the icon as an ICO file.
#pragma once

#include "WlCommand.h"

namespace webloom {

class TWlPaletteCommand : public TWlCommand {
 public:
  std::string Name() const override { return "palette"; }
  std::string Summary() const override;
  void Define(CLI::App& command) override;
  int Run() override;

 private:
  std::optional<std::string> FPackage;  // none: the library this program is linked with
  std::optional<std::string> FBitmaps;  // none: no files written
  std::vector<std::string> FExtra;      // arguments the command does not take
};

}  // namespace webloom
