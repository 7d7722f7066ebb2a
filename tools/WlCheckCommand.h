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
  bool WritesOutput() const override { return false; }
  void DefineOptions(CLI::App& command) override;
  int RunOn(const vcl::TForm& form) override;

 private:
  bool FJson = false;
  std::optional<std::string> FBrowser;
};

}  // namespace webloom
