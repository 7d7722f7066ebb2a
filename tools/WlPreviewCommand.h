// WlPreviewCommand: `webloom preview` paints a form as the designer shows it.
#pragma once

#include "WlCommand.h"

namespace webloom {

class TWlPreviewCommand : public TWlFormCommand {
 public:
  std::string Name() const override { return "preview"; }
  std::string Summary() const override;

 protected:
  void DefineOptions(CLI::App& command) override;
  int RunOn(vcl::TForm& form) override;

 private:
  std::optional<std::string> FComponent;
  bool FOps = false;
};

}  // namespace webloom
