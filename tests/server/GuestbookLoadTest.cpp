// The guestbook under load through lighttpd, as CGI and as FastCGI: every POST answered
// 2xx is stored and shown exactly once, also when a FastCGI process is killed in the
// middle. Eight connections post for at most ten seconds (and at most 400 entries each),
// to 127.0.0.1 only. Run in the release build only: under the sanitizers the programs are
// too slow for load to mean anything, and the other tests cover them there.
#include <dirent.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>

#include "GuestbookLoad.h"

namespace webloom {
namespace {

using namespace wltest;

/// How many times each name is stored in the guestbook's database; error says why it could
/// not be read. The read waits for CGI processes that still close the database after their
/// response (the last one checkpoints).
std::map<std::string, int> StoredNames(const std::string& database, std::string& error) {
  std::map<std::string, int> names;
  sqlite3* db = nullptr;
  int result = sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
  if (result == SQLITE_OK) {
    sqlite3_busy_timeout(db, 10000);
    result = sqlite3_exec(
        db, "SELECT name FROM entries",
        [](void* out, int, char** values, char**) {
          ++(*static_cast<std::map<std::string, int>*>(out))[values[0] ? values[0] : ""];
          return 0;
        },
        &names, nullptr);
  }
  if (result != SQLITE_OK) error = sqlite3_errmsg(db);
  sqlite3_close(db);
  return names;
}

/// The FastCGI guestbook processes lighttpd started.
std::vector<pid_t> FastCgiProcesses(pid_t lighttpd) {
  std::vector<pid_t> found;
  for (const auto& process : ServeProcess::Processes())
    if (process.Parent == lighttpd && process.Name == "guestbook") found.push_back(process.Pid);
  return found;
}

/// How many FastCGI processes run once count of them do, or ten seconds have passed.
std::size_t AwaitFastCgiProcesses(pid_t lighttpd, std::size_t count) {
  std::size_t running = 0;
  for (auto deadline = Clock::now() + 10s; Clock::now() < deadline;) {
    running = FastCgiProcesses(lighttpd).size();
    if (running == count) break;
    std::this_thread::sleep_for(50ms);
  }
  return running;
}

class GuestbookLoad : public ::testing::TestWithParam<std::vector<std::string>> {
 protected:
  GuestbookLoad() : FServer(GetParam()) {}

  void SetUp() override {
#ifdef WL_SANITIZED
    GTEST_SKIP() << "load tests run in the release build only";
#endif
    if (!LighttpdInstalled()) GTEST_SKIP() << "lighttpd is not installed (bin/setup installs it)";
    std::string error;
    ASSERT_TRUE(FServer.Start(error)) << error;
  }

  /// Every acknowledged entry is stored once and shown once; nothing is stored twice.
  void ExpectKeptExactlyOnce(const LoadResult& load) {
    ASSERT_GT(load.Acknowledged.size(), 0u);
    std::string error;
    const auto shown = ShownNames(FServer.Port(), error);
    EXPECT_EQ(error, "");
    const auto stored = StoredNames(FServer.DataFolder() + "/guestbook.db", error);
    EXPECT_EQ(error, "");
    ExpectStoredAndShownOnce(load.Acknowledged, stored, shown);
  }

  ServeProcess FServer;
};

TEST_P(GuestbookLoad, EveryAcknowledgedPostIsKeptExactlyOnce) {
  const LoadResult load = PostUnderLoad(FServer.Port());
  EXPECT_EQ(load.Failures.size(), 0u) << (load.Failures.empty() ? "" : load.Failures.front());
  RecordProperty("acknowledged", static_cast<int>(load.Acknowledged.size()));
  ExpectKeptExactlyOnce(load);
  EXPECT_TRUE(FServer.Stop());
}

INSTANTIATE_TEST_SUITE_P(Modes, GuestbookLoad,
                         ::testing::Values(std::vector<std::string>{},
                                           std::vector<std::string>{"--fastcgi"}),
                         [](const auto& info) {
                           return info.param.empty() ? std::string("CGI") : std::string("FastCGI");
                         });

class FastCgiKill : public GuestbookLoad {};

TEST_P(FastCgiKill, AKilledProcessLosesNoAcknowledgedEntryAndServingGoesOn) {
  const pid_t lighttpd = FServer.LighttpdPid();
  ASSERT_EQ(AwaitFastCgiProcesses(lighttpd, 2), 2u);
  Clock::time_point killedAt;
  // The kill comes once a quarter of the posts are answered, however fast the machine is.
  const LoadResult load = PostUnderLoad(FServer.Port(), [&](const auto& acknowledged) {
    const auto giveUp = Clock::now() + LoadTime / 2;
    while (acknowledged() < Connections * MaxPostsPerConnection / 4 && Clock::now() < giveUp)
      std::this_thread::sleep_for(5ms);
    const auto processes = FastCgiProcesses(lighttpd);
    ASSERT_FALSE(processes.empty());
    killedAt = Clock::now();
    kill(processes.front(), SIGKILL);
  });
  ExpectKeptExactlyOnce(load);
  // Serving went on after the kill.
  std::size_t after = 0;
  for (const auto at : load.AcknowledgedAt) after += at > killedAt;
  EXPECT_GT(after, 0u) << load.Failures.size() << " failed";
  RecordProperty("acknowledged", static_cast<int>(load.Acknowledged.size()));
  RecordProperty("failed", static_cast<int>(load.Failures.size()));
  // lighttpd started a new process in place of the killed one.
  EXPECT_EQ(AwaitFastCgiProcesses(lighttpd, 2), 2u);
  EXPECT_TRUE(FServer.Stop());
}

INSTANTIATE_TEST_SUITE_P(FastCGI, FastCgiKill,
                         ::testing::Values(std::vector<std::string>{"--fastcgi", "--procs", "2"}));

}  // namespace
}  // namespace webloom
