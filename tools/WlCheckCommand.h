// WlCheckCommand: `webloom check` reports layout and script faults of a form.
#pragma once

#include <optional>
#include <string>

#include "WlCommand.h"

namespace webloom {

class TWlCheckCommand : public TWlFormCommand {
 public:
  std::string Name() const override { return "check"; }
  std::string Summary() const override;

 protected:
  std::string OutputHelp() const override {
    return "with --fix: write the fixed form to FILE instead of replacing FORM";
  }
  void DefineOptions(CLI::App& command) override;
  int RunOn(vcl::TForm& form) override;

 private:
  /// Writes one line of the report (a finding or a fix), plain or as JSON.
  void Report(const std::string& plain, const std::string& json) const;

  bool FJson = false;
  bool FFix = false;
  std::optional<std::string> FBrowser;
};

}  // namespace webloom
