// WlRenderCommand: `webloom render` writes the HTML that a component's put returns.
#pragma once

#include "WlCommand.h"

namespace webloom {

class TWlRenderCommand : public TWlFormCommand {
 public:
  std::string Name() const override { return "render"; }
  std::string Summary() const override;

 protected:
  void DefineOptions(CLI::App& command) override;
  int RunOn(vcl::TForm& form) override;

 private:
  std::optional<std::string> FComponent;
  std::optional<std::string> FOptimizer;
};

}  // namespace webloom
