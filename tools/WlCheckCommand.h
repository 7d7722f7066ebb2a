// WlCheckCommand: `webloom check` reports layout and script faults of a form.
#pragma once

#include "WlCommand.h"

namespace webloom {

class TWlCheckCommand : public TWlFormCommand {
 public:
  std::string Name() const override { return "check"; }
  std::string Usage() const override { return "check FORM"; }
  std::string Help() const override;

 protected:
  bool WritesOutput() const override { return false; }
  int RunOn(const vcl::TForm& form) override;
};

}  // namespace webloom
