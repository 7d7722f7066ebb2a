// WlReplaceFileTest: a replacement ended by a signal or by the file-size limit leaves the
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

#include "TempDir.h"
#include "webloom/design/WlReplaceFile.h"
#include "webloom/vcl/Exception.h"
#include "webloom/vcl/FormReader.h"

namespace {

using namespace webloom;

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

TEST(WlReplaceFile, AnEndingSignalRemovesTheTemporaryAndEndsTheProcessByIt) {
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(strsignal(signal));
    const wltest::TempDir dir;
    const std::string target = dir / "page.html";
    { std::ofstream(target) << "old page"; }
    const int status = InChild([&] {
      WlRemoveTemporaryOnSignals();
      gRaised = signal;
      WlSetReplaceFileTestHook(RaiseInTheMiddle);
      WlReplaceFile(target, std::string(1 << 20, 'x'));
      _exit(3);  // not reached: the signal ends the process
    });
    EXPECT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), signal);
    EXPECT_EQ(vcl::ReadFileBytes(target), "old page");
    EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"page.html"});
  }
}

TEST(WlReplaceFile, AnIgnoredSignalStaysIgnored) {
  const wltest::TempDir dir;
  const std::string target = dir / "page.html";
  const int status = InChild([&] {
    std::signal(SIGHUP, SIG_IGN);  // as nohup starts a command
    WlRemoveTemporaryOnSignals();
    gRaised = SIGHUP;
    WlSetReplaceFileTestHook(RaiseInTheMiddle);
    WlReplaceFile(target, "new page");
  });
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(vcl::ReadFileBytes(target), "new page");
  EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"page.html"});
}

TEST(WlReplaceFile, TheFileSizeLimitFailsTheWriteInsteadOfEndingTheProcess) {
  const wltest::TempDir dir;
  const std::string target = dir / "page.html";
  { std::ofstream(target) << "old page"; }
  const int status = InChild([&] {
    std::signal(SIGXFSZ, SIG_DFL);
    WlRemoveTemporaryOnSignals();
    const rlimit limit{4096, 4096};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(4);
    try {
      WlReplaceFile(target, std::string(1 << 20, 'x'));
    } catch (const vcl::EInOutError& error) {
      _exit(std::string(error.what()) == "cannot write " + target + ": File too large" ? 2 : 5);
    }
    _exit(6);
  });
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << status;
  EXPECT_EQ(vcl::ReadFileBytes(target), "old page");
  EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"page.html"});
}

TEST(WlReplaceFile, WithoutASignalTheReplacementCompletes) {
  const wltest::TempDir dir;
  const std::string target = dir / "page.html";
  { std::ofstream(target) << "old page"; }
  const int status = InChild([&] {
    WlRemoveTemporaryOnSignals();
    WlReplaceFile(target, "new page");
    WlReplaceFile(target, "newer page");
  });
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(vcl::ReadFileBytes(target), "newer page");
  EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"page.html"});
}

}  // namespace
