// RunProgram: runs a built program the way a web server runs a CGI program.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

#include "support/Process.h"

namespace wltest {

struct ProgramResult {
  int ExitCode = -1;
  std::string Output;
};

/// Runs path with exactly the environment given (NAME=value entries), input on its
/// standard input, and returns its exit code and standard output; as user when one is
/// given (a test running as root).
inline ProgramResult RunProgram(const std::string& path,
                                const std::vector<std::string>& environment,
                                const std::string& input, std::optional<uid_t> user = {}) {
  wltest::TProcess program({path});
  program.Environment = environment;
  program.Input = input;
  program.User = user;
  const wltest::TProcessResult run = wltest::RunProcess(program);
  return {run.ExitCode, run.Out};
}

/// The folder of the built example programs.
inline std::string ExamplesDir() { return WL_EXAMPLES_DIR; }

}  // namespace wltest
