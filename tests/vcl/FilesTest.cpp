// FilesTest: a replacement ended by a signal or by the file-size limit leaves the
// old file whole and no temporary beside it.
//
// Each case runs in a child process (fork), which installs the signal handling as the
// webloom command does and is ended in the middle of a replacement: the test hook raises
// the signal right after the temporary is created, before a byte is written.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/TempDir.h"
#include "webloom/vcl/Exception.h"
#include "webloom/vcl/Files.h"

namespace {

using namespace vcl;

int gRaised = 0;  // the signal the hook raises in the child

void RaiseInTheMiddle(const char*) { std::raise(gRaised); }

std::vector<std::string> Names(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

/// Runs body in a child process; its wait status.
template <class Body>
int InChild(Body body) {
  const pid_t pid = fork();
  if (pid == 0) {
    body();
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return status;
}

TEST(ReplaceFile, AnEndingSignalRemovesTheTemporaryAndEndsTheProcessByIt) {
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(strsignal(signal));
    const wltest::TempDir dir;
    const std::string target = dir / "page.html";
    { std::ofstream(target) << "old page"; }
    const int status = InChild([&] {
      RemoveTemporaryOnSignals();
      gRaised = signal;
      SetReplaceFileTestHook(RaiseInTheMiddle);
      ReplaceFile(target, std::string(1 << 20, 'x'));
      _exit(3);  // not reached: the signal ends the process
    });
    EXPECT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), signal);
    EXPECT_EQ(vcl::ReadFileBytes(target), "old page");
    EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"page.html"});
  }
}

TEST(ReplaceFile, AnIgnoredSignalStaysIgnored) {
  const wltest::TempDir dir;
  const std::string target = dir / "page.html";
  const int status = InChild([&] {
    std::signal(SIGHUP, SIG_IGN);  // as nohup starts a command
    RemoveTemporaryOnSignals();
    gRaised = SIGHUP;
    SetReplaceFileTestHook(RaiseInTheMiddle);
    ReplaceFile(target, "new page");
  });
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(vcl::ReadFileBytes(target), "new page");
  EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"page.html"});
}

TEST(ReplaceFile, TheFileSizeLimitFailsTheWriteInsteadOfEndingTheProcess) {
  const wltest::TempDir dir;
  const std::string target = dir / "page.html";
  { std::ofstream(target) << "old page"; }
  const int status = InChild([&] {
    std::signal(SIGXFSZ, SIG_DFL);
    RemoveTemporaryOnSignals();
    const rlimit limit{4096, 4096};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(4);
    try {
      ReplaceFile(target, std::string(1 << 20, 'x'));
    } catch (const EInOutError& error) {
      _exit(std::string(error.what()) == "cannot write " + target + ": File too large" ? 2 : 5);
    }
    _exit(6);
  });
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << status;
  EXPECT_EQ(vcl::ReadFileBytes(target), "old page");
  EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"page.html"});
}

TEST(ReplaceFile, WithoutASignalTheReplacementCompletes) {
  const wltest::TempDir dir;
  const std::string target = dir / "page.html";
  { std::ofstream(target) << "old page"; }
  const int status = InChild([&] {
    RemoveTemporaryOnSignals();
    ReplaceFile(target, "new page");
    ReplaceFile(target, "newer page");
  });
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(vcl::ReadFileBytes(target), "newer page");
  EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"page.html"});
}

}  // namespace
