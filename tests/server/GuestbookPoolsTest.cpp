// The guestbook served as two pools behind the load balancer (bin/serve --pools 2), on one
// shared database, under load through the front: every entry acknowledged is stored exactly
// once and every page's chart comes back, also when a pool dies or the database restarts in
// the middle. Eight connections for at most ten seconds each, to 127.0.0.1 only. Run in the
// release build only, like the other load tests.
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <sqlite3.h>

#include "GuestbookLoad.h"
#include "support/PostgresServer.h"

namespace webloom {
namespace {

using namespace wltest;

/// Whether nginx is on the PATH or in Debian's sbin folders.
bool NginxInstalled() {
  for (const char* path : {"/usr/sbin/nginx", "/usr/bin/nginx", "/sbin/nginx"})
    if (access(path, X_OK) == 0) return true;
  return false;
}

/// How many times each name is stored, read from the database the pools share.
std::map<std::string, int> StoredNames(const std::string& data, bool postgres, std::string& error) {
  std::map<std::string, int> names;
  if (postgres) {
    const std::string address =
        "postgresql:///guestbook?host=" + data + "/postgresql&user=postgres";
    PGconn* connection = PQconnectdb(address.c_str());
    PGresult* result = PQexec(connection, "SELECT name FROM entries");
    if (PQresultStatus(result) == PGRES_TUPLES_OK) {
      for (int row = 0; row < PQntuples(result); ++row) ++names[PQgetvalue(result, row, 0)];
    } else {
      error = PQerrorMessage(connection);
    }
    PQclear(result);
    PQfinish(connection);
    return names;
  }
  sqlite3* db = nullptr;
  if (sqlite3_open_v2((data + "/guestbook.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) ==
      SQLITE_OK) {
    sqlite3_busy_timeout(db, 10000);
    sqlite3_exec(
        db, "SELECT name FROM entries",
        [](void* out, int, char** values, char**) {
          ++(*static_cast<std::map<std::string, int>*>(out))[values[0] ? values[0] : ""];
          return 0;
        },
        &names, nullptr);
  }
  if (sqlite3_errcode(db) != SQLITE_OK) error = sqlite3_errmsg(db);
  sqlite3_close(db);
  return names;
}

/// The database the pools share: the SQLite file, or the private PostgreSQL server.
enum class Database { SQLite, PostgreSQL };
std::string Name(Database database) {
  return database == Database::SQLite ? "SQLite" : "PostgreSQL";
}
void PrintTo(Database database, std::ostream* out) { *out << Name(database); }

class GuestbookPools : public ::testing::TestWithParam<Database> {
 protected:
  GuestbookPools()
      : FServer(GetParam() == Database::PostgreSQL
                    ? std::vector<std::string>{"--pools", "2", "--database", "postgresql"}
                    : std::vector<std::string>{"--pools", "2"}) {}

  void SetUp() override {
#ifdef WL_SANITIZED
    GTEST_SKIP() << "load tests run in the release build only";
#endif
    if (!LighttpdInstalled() || !NginxInstalled())
      GTEST_SKIP() << "lighttpd or nginx is not installed (bin/setup installs them)";
    if (Postgres() && wltest::PostgresServer::Programs().empty())
      GTEST_SKIP() << "PostgreSQL is not installed (bin/setup installs it)";
    FServer.OpenFolderToOtherUsers();
    std::string error;
    ASSERT_TRUE(FServer.Start(error)) << error;
  }

  bool Postgres() const { return GetParam() == Database::PostgreSQL; }

  /// Every acknowledged entry is stored once and shown once; nothing is stored twice.
  void ExpectKeptExactlyOnce(const LoadResult& load) {
    ASSERT_GT(load.Acknowledged.size(), 0u);
    std::string error;
    const auto shown = ShownNames(FServer.Port(), error);
    EXPECT_EQ(error, "");
    const auto stored = StoredNames(FServer.DataFolder(), Postgres(), error);
    EXPECT_EQ(error, "");
    ExpectStoredAndShownOnce(load.Acknowledged, stored, shown);
  }

  /// How many posts were acknowledged after the moment at.
  static std::size_t AcknowledgedAfter(const LoadResult& load, Clock::time_point at) {
    std::size_t after = 0;
    for (const auto when : load.AcknowledgedAt) after += when > at;
    return after;
  }

  ServeProcess FServer;
};

TEST_P(GuestbookPools, EveryAcknowledgedPostIsKeptOnceAndEveryChartComesBack) {
  const LoadResult load = PostUnderLoad(FServer.Port(), {}, true);
  EXPECT_EQ(load.Failures.size(), 0u) << (load.Failures.empty() ? "" : load.Failures.front());
  RecordProperty("acknowledged", static_cast<int>(load.Acknowledged.size()));
  ExpectKeptExactlyOnce(load);
  EXPECT_TRUE(FServer.Stop()) << "a process was left behind";
}

TEST_P(GuestbookPools, APoolThatDiesIsPassedOverAndNothingAcknowledgedIsLost) {
  const pid_t pool = std::atoi(ReadFile(FServer.RunFolder() + "/pool-1.pid").c_str());
  ASSERT_GT(pool, 0);
  Clock::time_point killedAt;
  const LoadResult load = PostUnderLoad(
      FServer.Port(),
      [&](const auto& acknowledged) {
        const auto giveUp = Clock::now() + LoadTime / 2;
        while (acknowledged() < 200 && Clock::now() < giveUp) std::this_thread::sleep_for(5ms);
        killedAt = Clock::now();
        kill(-pool, SIGKILL);  // the pool's lighttpd and FastCGI processes, as a machine lost
      },
      true);
  ExpectKeptExactlyOnce(load);
  // Only requests under way at the kill may fail (a post sent is never sent again): at most
  // one a connection, and the front answers them 502.
  EXPECT_LE(load.Failures.size(), static_cast<std::size_t>(Connections));
  for (const std::string& failure : load.Failures)
    EXPECT_NE(failure.find("502 Bad Gateway"), std::string::npos) << failure;
  EXPECT_GT(AcknowledgedAfter(load, killedAt), 100u);
  RecordProperty("failed", static_cast<int>(load.Failures.size()));
  EXPECT_TRUE(FServer.Stop()) << "a process was left behind";
}

INSTANTIATE_TEST_SUITE_P(Databases, GuestbookPools,
                         ::testing::Values(Database::SQLite, Database::PostgreSQL),
                         [](const auto& info) { return Name(info.param); });

class GuestbookPoolsPostgres : public GuestbookPools {};

TEST_P(GuestbookPoolsPostgres, ARestartedDatabaseGives503WhileDownAndFullServiceAfter) {
  const std::string postmaster = FServer.DataFolder() + "/postgresql/postmaster.pid";
  Clock::time_point stoppedAt;
  const LoadResult load = PostUnderLoad(
      FServer.Port(),
      [&](const auto& acknowledged) {
        const auto giveUp = Clock::now() + LoadTime / 2;
        while (acknowledged() < 200 && Clock::now() < giveUp) std::this_thread::sleep_for(5ms);
        const pid_t server = std::atoi(ReadFile(postmaster).c_str());
        ASSERT_GT(server, 0);
        stoppedAt = Clock::now();
        kill(server, SIGINT);  // a fast shutdown; bin/serve starts it again a second later
      },
      false, 1000000);  // refused posts come fast: the load runs its time, not its count
  ExpectKeptExactlyOnce(load);
  // While it was down the guestbook said so, and nothing else failed.
  EXPECT_GT(load.Failures.size(), 0u);
  for (const std::string& failure : load.Failures)
    EXPECT_NE(failure.find("503 Service Unavailable"), std::string::npos) << failure;
  // Full service after: posts acknowledged again, and reads whole.
  EXPECT_GT(AcknowledgedAfter(load, stoppedAt + 2s), 50u);
  EXPECT_EQ(ReadPageAndChart(FServer.Port()), "");
  RecordProperty("failed", static_cast<int>(load.Failures.size()));
  EXPECT_TRUE(FServer.Stop()) << "a process was left behind";
}

INSTANTIATE_TEST_SUITE_P(Databases, GuestbookPoolsPostgres, ::testing::Values(Database::PostgreSQL),
                         [](const auto& info) { return Name(info.param); });

}  // namespace
}  // namespace webloom
