// WlPaletteCommand: `webloom palette` loads the package as a designer does and shows what it
// registered.
#include "WlPaletteCommand.h"

#include <dlfcn.h>

#include <CLI/CLI.hpp>
#include <filesystem>

#include "WlOutputFile.h"
#include "webloom/design/WlResources.h"
#include "webloom/package/wlpack.h"
#include "webloom/vcl/Files.h"
#include "webloom/vcl/Palette.h"

namespace webloom {

namespace {

// The opened package library; closed when the command is done with it.
class TLibrary {
 public:
  // RTLD_NOW resolves every undefined symbol when the library is opened, so a package that lacks
  // one fails here with dlerror's text. Without it, the failure would come later, in the middle of
  // the report.
  explicit TLibrary(const std::string& path) : FHandle(dlopen(path.c_str(), RTLD_NOW)) {
    if (!FHandle) throw TWlFailure{"cannot load the package " + path + ": " + dlerror()};
  }
  ~TLibrary() { dlclose(FHandle); }
  // Copying is refused because two copies would each call dlclose on the one handle.
  TLibrary(const TLibrary&) = delete;
  TLibrary& operator=(const TLibrary&) = delete;

  void* Symbol(const char* name) const { return dlsym(FHandle, name); }

 private:
  void* FHandle;
};

// The file of the package library this program is linked with.
std::string LinkedPackage() {
  Dl_info info{};
  // dladdr on the address of WlLoadPackage reports the shared object that defines that function,
  // which is the library this program is linked with. When the lookup fails or gives no file name,
  // the user must name the package with --package.
  if (!dladdr(reinterpret_cast<void*>(&WlLoadPackage), &info) || !info.dli_fname)
    throw TWlFailure{"cannot find the package library; name it with --package"};
  return info.dli_fname;
}

void WriteBitmaps(const std::filesystem::path& folder) {
  std::error_code error;
  // With the error_code overload, a folder that already exists is no error and is reused; only a
  // real failure stops the command.
  std::filesystem::create_directories(folder, error);
  if (error) throw TWlFailure{"cannot create " + folder.string() + ": " + error.message()};
  // Each bitmap becomes NAME.bmp through vcl::ReplaceFile, so an existing file of that name is
  // replaced whole.
  for (const TWlResource& bitmap : WlPaletteBitmaps())
    vcl::ReplaceFile((folder / (std::string(bitmap.Name) + ".bmp")).string(),
                     std::string(bitmap.Data));
  const TWlResource icon = WlPackageIcon();
  vcl::ReplaceFile((folder / (std::string(icon.Name) + ".ico")).string(), std::string(icon.Data));
}

// Builds one line such as "units: A, B" from the items in order. With a count of 0 only the label
// and the newline are written.
void AppendList(std::string& out, const char* label, const char* const* items, int count) {
  out += label;
  for (int i = 0; i < count; ++i) {
    out += i ? ", " : " ";
    out += items[i];
  }
  out += '\n';
}

}  // namespace

std::string TWlPaletteCommand::Summary() const {
  return "Loads the package through its entry point as a designer does and prints its "
         "information and its palette pages with their classes.";
}

void TWlPaletteCommand::Define(CLI::App& command) {
  // A positional ARGS option catches stray arguments so that Run can refuse them with a
  // TWlUsageError naming the first one.
  command.add_option("ARGS", FExtra);  // only to refuse them with a message of our own
  AddValueOption(command, "--package", "FILE", FPackage,
                 "the package library (default: the one webloom uses)", TWlValueKind::File);
  AddValueOption(command, "--bitmaps", "DIR", FBitmaps,
                 "also write the palette bitmaps (.bmp) and the icon (.ico)", TWlValueKind::Folder);
}

int TWlPaletteCommand::Run() {
  if (!FExtra.empty()) throw TWlUsageError{"palette takes no FORM ('" + FExtra.front() + "')"};
  const std::string path = FPackage ? *FPackage : LinkedPackage();
  const TLibrary library(path);
  using TEntryPoint = const TWlPackageInfo* (*)();
  // The entry point is found by the name WlPackageEntryPoint and called with no arguments; it
  // returns the package information.
  auto entry = reinterpret_cast<TEntryPoint>(library.Symbol(WlPackageEntryPoint));
  if (!entry)
    throw TWlFailure{path + " is not a package: it has no entry point " + WlPackageEntryPoint};
  const TWlPackageInfo* info = entry();

  std::string out = "package: " + path + "\n";
  out += "description: ";
  out += info->Description;
  out += "\nkind: ";
  // Both flags give "design time and run time" and DesignTime alone gives "design time only".
  // Every other case, including neither flag set, prints "run time only".
  out += info->DesignTime && info->RunTime ? "design time and run time"
         : info->DesignTime                ? "design time only"
                                           : "run time only";
  out += '\n';
  AppendList(out, "requires:", info->Requires, info->RequiresCount);
  AppendList(out, "units:", info->Units, info->UnitCount);
  // Pages and their classes are listed in the order ComponentPalette gives them. A class whose
  // name finds no palette bitmap is marked "(no bitmap)".
  for (const vcl::TPalettePage& page : vcl::ComponentPalette().Pages()) {
    out += "page \"" + page.Name + "\":\n";
    for (const vcl::TClassInfo* classInfo : page.Classes) {
      out += "  " + classInfo->Name;
      if (WlFindPaletteBitmap(classInfo->Name).empty()) out += " (no bitmap)";
      out += '\n';
    }
  }
  // The files are written before anything is printed, so a failure to write them raises and no
  // part of the report reaches standard output.
  if (FBitmaps) {
    WriteBitmaps(*FBitmaps);
    out += "wrote " + std::to_string(WlPaletteBitmaps().size()) + " bitmaps and the icon to " +
           *FBitmaps + "\n";
  }
  // The whole report goes out in one write and flush, after the library information has been
  // copied into out.
  WlWriteStandardOutput(out);
  return 0;
}

}  // namespace webloom
