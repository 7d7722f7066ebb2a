// WlPaletteCommand: `webloom palette`, which loads the package as a designer does and shows
// what it registered.
#include "WlPaletteCommand.h"

#include <dlfcn.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "webloom/design/WlResources.h"
#include "webloom/design/wlpack.h"
#include "webloom/vcl/Exception.h"
#include "webloom/vcl/Palette.h"

namespace webloom {

namespace {

// The opened package library; closed when the command is done with it.
class TLibrary {
 public:
  explicit TLibrary(const std::string& path) : FHandle(dlopen(path.c_str(), RTLD_NOW)) {
    if (!FHandle) throw vcl::Exception("cannot load the package " + path + ": " + dlerror());
  }
  ~TLibrary() { dlclose(FHandle); }
  TLibrary(const TLibrary&) = delete;
  TLibrary& operator=(const TLibrary&) = delete;

  void* Symbol(const char* name) const { return dlsym(FHandle, name); }

 private:
  void* FHandle;
};

// The file of the package library this program is linked with.
std::string LinkedPackage() {
  Dl_info info{};
  if (!dladdr(reinterpret_cast<void*>(&WlLoadPackage), &info) || !info.dli_fname)
    throw vcl::Exception("cannot find the package library; name it with --package");
  return info.dli_fname;
}

void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream file(path, std::ios::binary);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!file.flush())
    throw vcl::EInOutError("cannot write " + path.string() + ": " + std::strerror(errno));
}

void WriteBitmaps(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) throw vcl::EInOutError("cannot create " + folder.string() + ": " + error.message());
  for (const TWlResource& bitmap : WlPaletteBitmaps())
    WriteFile(folder / (std::string(bitmap.Name) + ".bmp"), bitmap.Data);
  const TWlResource icon = WlPackageIcon();
  WriteFile(folder / (std::string(icon.Name) + ".ico"), icon.Data);
}

void AppendList(std::string& out, const char* label, const char* const* items, int count) {
  out += label;
  for (int i = 0; i < count; ++i) {
    out += i ? ", " : " ";
    out += items[i];
  }
  out += '\n';
}

}  // namespace

std::string WlPaletteCommand(const TWlPaletteOptions& options) {
  const std::string path = options.Package ? *options.Package : LinkedPackage();
  const TLibrary library(path);
  using TEntryPoint = const TWlPackageInfo* (*)();
  auto entry = reinterpret_cast<TEntryPoint>(library.Symbol(WlPackageEntryPoint));
  if (!entry) {
    throw vcl::Exception(path + " is not a package: it has no entry point " + WlPackageEntryPoint);
  }
  const TWlPackageInfo* info = entry();

  std::string out = "package: " + path + "\n";
  out += "description: ";
  out += info->Description;
  out += "\nkind: ";
  out += info->DesignTime && info->RunTime ? "design time and run time"
         : info->DesignTime                ? "design time only"
                                           : "run time only";
  out += '\n';
  AppendList(out, "requires:", info->Requires, info->RequiresCount);
  AppendList(out, "units:", info->Units, info->UnitCount);
  for (const vcl::TPalettePage& page : vcl::ComponentPalette().Pages()) {
    out += "page \"" + page.Name + "\":\n";
    for (const vcl::TClassInfo* classInfo : page.Classes) {
      out += "  " + classInfo->Name;
      if (WlFindPaletteBitmap(classInfo->Name).empty()) out += " (no bitmap)";
      out += '\n';
    }
  }
  if (options.Bitmaps) {
    WriteBitmaps(*options.Bitmaps);
    out += "wrote " + std::to_string(WlPaletteBitmaps().size()) + " bitmaps and the icon to " +
           *options.Bitmaps + "\n";
  }
  return out;
}

}  // namespace webloom
