// TempFolder: a private temporary folder, removed with everything in it when the owner goes.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

namespace webloom::testing {

class TempFolder {
 public:
  /// A new folder only this user can enter, with an unpredictable name (mkdtemp).
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "wl-test-XXXXXX").string();
    if (mkdtemp(pattern.data())) FPath = pattern;
  }
  ~TempFolder() {
    std::error_code ignored;
    if (!FPath.empty()) std::filesystem::remove_all(FPath, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  /// The folder, without a trailing "/"; empty when it could not be made.
  const std::string& Path() const { return FPath; }

 private:
  std::string FPath;
};

}  // namespace webloom::testing
