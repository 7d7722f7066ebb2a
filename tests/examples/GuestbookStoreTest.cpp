// The guestbook's two stores, SQLite and PostgreSQL, held to the same behaviour by one set
// of tests. The PostgreSQL server is a private one the tests start (PostgresServer); the
// PostgreSQL cases are skipped only where no server is installed (bin/setup installs one).
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <sqlite3.h>

#include <memory>
#include <thread>

#include "GuestbookStore.h"
#include "PostgresStore.h"
#include "SqliteStore.h"
#include "support/PostgresServer.h"
#include "support/TempDir.h"

namespace webloom {
namespace {

using guestbook::EStoreError;
using guestbook::GuestbookStore;

/// An SQLite file in a private folder. A writer that holds the database's lock stands for
/// a database out of reach.
class SqliteDatabase {
 public:
  static bool Available(std::string&) { return true; }
  std::string Location() const { return FFolder / "guestbook.db"; }
  std::unique_ptr<GuestbookStore> Open(int busyTimeoutMs = 5000) {
    return std::make_unique<guestbook::SqliteStore>(Location(), busyTimeoutMs);
  }
  /// Takes the database out of reach of a store until Restore.
  void Break() {
    ASSERT_EQ(sqlite3_open(Location().c_str(), &FLock), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(FLock, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  }
  void Restore() {
    sqlite3_exec(FLock, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(FLock);
    FLock = nullptr;
  }
  ~SqliteDatabase() {
    if (FLock) Restore();
  }

 private:
  wltest::TempDir FFolder;
  sqlite3* FLock = nullptr;
};

/// A fresh database on a private server, one server for all tests. Stopping the server
/// takes the database out of reach.
class PostgresDatabase {
 public:
  static bool Available(std::string& why) {
    if (wltest::PostgresServer::Programs().empty()) {
      why = "no PostgreSQL server is installed (bin/setup installs the postgresql package)";
      return false;
    }
    return true;
  }
  PostgresDatabase() {
    std::string error;
    if (!Server().Start(error)) {
      ADD_FAILURE() << error;
      return;
    }
    // Each test gets a database of its own, made anew.
    PGconn* admin = PQconnectdb(Server().Address().c_str());
    PQsetNoticeProcessor(
        admin, [](void*, const char*) {}, nullptr);
    for (const char* sql : {"DROP DATABASE IF EXISTS guestbook_test WITH (FORCE)",
                            "CREATE DATABASE guestbook_test"}) {
      PGresult* result = PQexec(admin, sql);
      EXPECT_EQ(PQresultStatus(result), PGRES_COMMAND_OK) << PQerrorMessage(admin);
      PQclear(result);
    }
    PQfinish(admin);
  }
  std::string Location() const { return Server().Address("guestbook_test"); }
  std::unique_ptr<GuestbookStore> Open(int busyTimeoutMs = 5000) {
    return std::make_unique<guestbook::PostgresStore>(Location(), busyTimeoutMs);
  }
  void Break() { Server().Stop(); }
  void Restore() {
    std::string error;
    ASSERT_TRUE(Server().Start(error)) << error;
  }

 private:
  static wltest::PostgresServer& Server() {
    static wltest::PostgresServer server;
    return server;
  }
};

template <class Database>
class GuestbookStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    if (!Database::Available(why)) GTEST_SKIP() << why;
    FDatabase = std::make_unique<Database>();
  }
  std::unique_ptr<Database> FDatabase;
};

using Databases = ::testing::Types<SqliteDatabase, PostgresDatabase>;
class DatabaseNames {
 public:
  template <class T>
  static std::string GetName(int) {
    return std::is_same_v<T, SqliteDatabase> ? "SQLite" : "PostgreSQL";
  }
};
TYPED_TEST_SUITE(GuestbookStoreTest, Databases, DatabaseNames);

TYPED_TEST(GuestbookStoreTest, ShowsTwentyEntriesAPageNewestFirst) {
  auto store = this->FDatabase->Open();
  EXPECT_EQ(store->NewestId(), 0);
  EXPECT_TRUE(store->Page(1).Entries.empty());
  std::vector<std::int64_t> ids;
  for (int i = 1; i <= 41; ++i) ids.push_back(store->Add("n" + std::to_string(i), "m", 1000 + i));
  for (std::size_t i = 1; i < ids.size(); ++i) EXPECT_GT(ids[i], ids[i - 1]);
  EXPECT_EQ(store->NewestId(), ids.back());
  struct Case {
    std::int64_t page;
    std::size_t count;
    std::string first;
    bool older;
  };
  for (const Case& c :
       {Case{1, 20, "n41", true}, Case{2, 20, "n21", true}, Case{3, 1, "n1", false},
        Case{4, 0, "", false}, Case{0, 0, "", false}, Case{INT64_MAX / 10, 0, "", false}}) {
    const auto page = store->Page(c.page);
    ASSERT_EQ(page.Entries.size(), c.count) << c.page;
    EXPECT_EQ(page.HasOlder, c.older) << c.page;
    if (c.count) {
      EXPECT_EQ(page.Entries.front().Name, c.first) << c.page;
    }
  }
  const auto first = store->Page(1).Entries.front();
  EXPECT_EQ(first.Id, ids.back());
  EXPECT_EQ(first.Created, 1041);
  EXPECT_EQ(first.Message, "m");
}

TYPED_TEST(GuestbookStoreTest, KeepsTextExactlyAsGiven) {
  auto store = this->FDatabase->Open();
  const std::string message = "'; DROP TABLE entries; --\r\n\"quoted\" \\ % _ \xE2\x82\xAC " +
                              std::string(2000, 'x') + "\xF0\x9F\x98\x80";
  store->Add("", message, 5);
  store->Add("N\xC3\xA4me $1 ?", "", 6);
  const auto page = this->FDatabase->Open()->Page(1);  // read by another connection
  ASSERT_EQ(page.Entries.size(), 2u);
  EXPECT_EQ(page.Entries[0].Name, "N\xC3\xA4me $1 ?");
  EXPECT_EQ(page.Entries[0].Message, "");
  EXPECT_EQ(page.Entries[1].Name, "");
  EXPECT_EQ(page.Entries[1].Message, message);
}

TYPED_TEST(GuestbookStoreTest, SignedSinceReadsNewestFirstUpToTheFirstOlderEntry) {
  auto store = this->FDatabase->Open();
  // More than one batch of a reader that reads in batches, then an old entry, then new ones.
  for (int i = 0; i < 300; ++i) store->Add("a", "", 100);
  store->Add("old", "", 10);
  for (const std::int64_t created : {50, 60, 70}) store->Add("b", "", created);
  EXPECT_EQ(store->SignedSince(50), (std::vector<std::int64_t>{70, 60, 50}));
  EXPECT_EQ(store->SignedSince(5).size(), 304u);
  EXPECT_EQ(store->SignedSince(1000), std::vector<std::int64_t>{});
}

TYPED_TEST(GuestbookStoreTest, ProcessesMeetingANewDatabaseAtOnceAllStoreTheirEntries) {
  constexpr int Writers = 8;
  std::vector<std::thread> threads;
  std::vector<std::string> errors(Writers);
  for (int w = 0; w < Writers; ++w)
    threads.emplace_back([&, w] {
      try {
        auto store = this->FDatabase->Open();
        for (int i = 0; i < 5; ++i) store->Add("w" + std::to_string(w), "", 1);
      } catch (const EStoreError& e) {
        errors[static_cast<std::size_t>(w)] = e.Status() + " " + e.Message();
      }
    });
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(errors, std::vector<std::string>(Writers));
  EXPECT_EQ(this->FDatabase->Open()->SignedSince(0).size(), std::size_t{Writers * 5});
}

TYPED_TEST(GuestbookStoreTest, ADatabaseOutOfReachGives503AndStoresNothingUntilItIsBack) {
  auto store = this->FDatabase->Open(200);
  store->Add("before", "", 1);
  this->FDatabase->Break();
  const auto status = [&](const std::function<void()>& action) -> std::string {
    try {
      action();
    } catch (const EStoreError& e) {
      return e.Status();
    }
    return "no error";
  };
  EXPECT_EQ(status([&] { store->Add("lost", "", 2); }), "503 Service Unavailable");
  // A new connection, as the guestbook opens after a failure, fails the same way.
  EXPECT_EQ(status([&] { this->FDatabase->Open(200)->Add("lost", "", 2); }),
            "503 Service Unavailable");
  this->FDatabase->Restore();
  auto again = this->FDatabase->Open(200);
  again->Add("after", "", 3);
  const auto page = again->Page(1);
  ASSERT_EQ(page.Entries.size(), 2u);
  EXPECT_EQ(page.Entries[0].Name, "after");
  EXPECT_EQ(page.Entries[1].Name, "before");
}

}  // namespace
}  // namespace webloom
