// The test process runner: large input and output at once, exit codes, signals, limits.
#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "support/Process.h"

namespace wltest {
namespace {

TProcessResult Shell(const std::string& script) {
  return RunProcess(TProcess({"/bin/sh", "-c", script}));
}

TEST(Process, FeedsAndReadsMoreThanAPipeHoldsAtOnce) {
  // cat answers while it reads: a runner that wrote all input before reading would block
  // once both pipes were full.
  TProcess cat({"/bin/cat"});
  cat.Input = std::string(8 << 20, 'x');
  const TProcessResult run = RunProcess(cat);
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_EQ(run.Out.size(), cat.Input.size());
  EXPECT_EQ(run.Out, cat.Input);
}

TEST(Process, KeepsBothOutputsTheExitCodeAndTheEndingSignal) {
  const TProcessResult run = Shell("echo out; echo err >&2; exit 3");
  EXPECT_EQ(run.ExitCode, 3);
  EXPECT_EQ(run.Out, "out\n");
  EXPECT_EQ(run.Err, "err\n");
  const TProcessResult killed = Shell("kill -TERM $$");
  EXPECT_EQ(killed.ExitCode, -1);
  EXPECT_EQ(killed.Signal, SIGTERM);
}

TEST(Process, GivesExactlyTheEnvironmentAndTheFolderAsked) {
  TProcess shell({"/bin/sh", "-c", "echo \"$ONLY:$HOME:$(pwd)\""});
  shell.Environment = std::vector<std::string>{"ONLY=this"};
  shell.Folder = "/";
  EXPECT_EQ(RunProcess(shell).Out, "this::/\n");
}

TEST(Process, AProgramThatStopsReadingEndsTheInputNotTheTest) {
  TProcess quits({"/bin/true"});
  quits.Input = std::string(1 << 20, 'y');
  EXPECT_EQ(RunProcess(quits).ExitCode, 0);
  EXPECT_EQ(RunProcess(TProcess({"/nonexistent/program"})).ExitCode, 127);
}

}  // namespace
}  // namespace wltest
