// WlDesignCommand: `webloom design` serves the visual designer of a stored form.
//
// The designer runs in a browser on this machine: the command prints the address to open,
// with the run's token, and answers the page until it is interrupted (SIGINT or SIGTERM).
#pragma once

#include "WlCommand.h"

namespace webloom {

class TWlDesignCommand : public TWlCommand {
 public:
  std::string Name() const override { return "design"; }
  std::string Summary() const override;
  void Define(CLI::App& command) override;
  int Run() override;

 private:
  std::vector<std::string> FForms;
  std::optional<std::string> FPort;  // none: a free port
};

}  // namespace webloom
