// WlFormatCommand: `webloom format` writes a form back in the canonical text.
#pragma once

#include "WlCommand.h"

namespace webloom {

class TWlFormatCommand : public TWlFormCommand {
 public:
  std::string Name() const override { return "format"; }
  std::string Summary() const override;

 protected:
  int RunOn(vcl::TForm& form) override;
};

}  // namespace webloom
