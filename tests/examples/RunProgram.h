// RunProgram: runs a built program the way a web server runs a CGI program.
#pragma once

#include <fcntl.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace webloom::testing {

struct ProgramResult {
  int ExitCode = -1;
  std::string Output;
};

/// Runs path with exactly the environment given (NAME=value entries), input on its
/// standard input, and returns its exit code and standard output. A user id other than -1
/// runs the program as that user (and group) where the test may change users (as root).
inline ProgramResult RunProgram(const std::string& path,
                                const std::vector<std::string>& environment,
                                const std::string& input, uid_t user = static_cast<uid_t>(-1)) {
  int in[2], out[2];
  if (pipe(in) != 0 || pipe(out) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(in[0], 0);
    dup2(out[1], 1);
    int devnull = open("/dev/null", O_WRONLY);
    dup2(devnull, 2);
    close(in[0]), close(in[1]), close(out[0]), close(out[1]);
    if (user != static_cast<uid_t>(-1) &&
        (setgroups(0, nullptr) != 0 || setgid(user) != 0 || setuid(user) != 0))
      _exit(126);
    std::vector<char*> env;
    for (const auto& entry : environment) env.push_back(const_cast<char*>(entry.c_str()));
    // Sanitizer runtimes read their options from the environment.
    for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"})
      if (const char* value = std::getenv(name)) {
        static std::vector<std::string> keep;
        keep.push_back(std::string(name) + "=" + value);
        env.push_back(const_cast<char*>(keep.back().c_str()));
      }
    env.push_back(nullptr);
    char* argv[] = {const_cast<char*>(path.c_str()), nullptr};
    execve(path.c_str(), argv, env.data());
    _exit(127);
  }
  close(in[0]);
  close(out[1]);
  ProgramResult result;
  // Small inputs fit the pipe buffer, so writing all before reading cannot block.
  if (!input.empty() && write(in[1], input.data(), input.size()) < 0) result.ExitCode = -2;
  close(in[1]);
  char buffer[4096];
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
    result.Output.append(buffer, static_cast<size_t>(n));
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (result.ExitCode != -2) result.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

/// The folder of the built example programs.
inline std::string ExamplesDir() { return WL_EXAMPLES_DIR; }

}  // namespace webloom::testing
