// wlrescomp: the build's resource compiler for the package's palette bitmaps and icon.
//
//   wlrescomp OUTPUT.cpp ICON.txt BITMAP.txt...
//
// Reads each text picture, turns the bitmaps into BMP files and the icon into an ICO file,
// and writes a C++ source that defines WlPaletteBitmaps and WlPackageIcon over those bytes.
// A resource is named after its file, without the folder and ".txt". A bad picture stops
// the build with its file, line and column.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "webloom/design/bitmaps/WlPaletteBitmap.h"
#include "webloom/vcl/Component.h"
#include "webloom/vcl/Exception.h"
#include "webloom/vcl/Files.h"
#include "webloom/vcl/FormReader.h"
#include "webloom/vcl/StrUtils.h"

namespace {

struct Resource {
  std::string Name;
  std::string Data;
};

Resource Compile(const std::string& path, bool icon) {
  // Names are looked up in upper case and become identifiers of the written source.
  const std::string name = std::filesystem::path(path).stem().string();
  if (!vcl::IsValidIdent(name) || name != vcl::UpperCase(name)) {
    throw vcl::Exception(path + ": a resource is named in upper case: a letter, then letters, " +
                         "digits and \"_\"");
  }
  const webloom::TWlPicture picture =
      webloom::WlReadTextPicture(vcl::ReadFileBytes(path), path, icon);
  return {name, icon ? webloom::WlWriteIco(picture) : webloom::WlWriteBmp(picture)};
}

void AppendBytes(std::string& out, const Resource& resource) {
  out += "const unsigned char k" + resource.Name + "[] = {";
  for (std::size_t i = 0; i < resource.Data.size(); ++i) {
    if (i % 16 == 0) out += "\n   ";
    out += ' ' + std::to_string(static_cast<unsigned char>(resource.Data[i])) + ',';
  }
  out += "\n};\n";
}

std::string View(const Resource& resource) {
  return "{\"" + resource.Name + "\", {reinterpret_cast<const char*>(k" + resource.Name +
         "), sizeof k" + resource.Name + "}}";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::cerr << "usage: wlrescomp OUTPUT.cpp ICON.txt BITMAP.txt...\n";
    return 2;
  }
  try {
    const Resource icon = Compile(argv[2], true);
    std::vector<Resource> bitmaps;
    for (int i = 3; i < argc; ++i) bitmaps.push_back(Compile(argv[i], false));
    std::sort(bitmaps.begin(), bitmaps.end(),
              [](const Resource& a, const Resource& b) { return a.Name < b.Name; });

    std::string out =
        "// Written by wlrescomp from the text pictures in design/bitmaps/; do not edit.\n"
        "#include \"webloom/design/WlResources.h\"\n\nnamespace webloom {\nnamespace {\n\n";
    AppendBytes(out, icon);
    for (const Resource& bitmap : bitmaps) AppendBytes(out, bitmap);
    out += "\nconst TWlResource kBitmaps[] = {\n";
    for (const Resource& bitmap : bitmaps) out += "    " + View(bitmap) + ",\n";
    out += "};\n\n}  // namespace\n\n";
    out += "std::span<const TWlResource> WlPaletteBitmaps() { return kBitmaps; }\n\n";
    out += "TWlResource WlPackageIcon() { return " + View(icon) + "; }\n\n";
    out += "}  // namespace webloom\n";

    std::ofstream file(argv[1], std::ios::binary);
    file << out;
    if (!file.flush()) throw vcl::Exception(std::string(argv[1]) + ": cannot write the file");
  } catch (const vcl::Exception& e) {
    std::cerr << "wlrescomp: " << e.Message() << '\n';
    std::remove(argv[1]);
    return 1;
  }
  return 0;
}
