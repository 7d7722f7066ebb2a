// SqliteStore: the guestbook's entries in an SQLite database file.
//
// One database file in a data folder, opened in WAL mode so that readers never wait for
// a writer, with a busy timeout so that concurrent writers wait for each other instead of
// failing. An entry is stored by one INSERT, which is atomic: it is there whole or not at
// all. Checkpoints (copying the write-ahead log into the database) never run inside a
// request: the program calls Idle once its response is complete, and closes the store
// (where the last connection checkpoints) only after its last response. A database this
// process may read but not write (a read-only file or folder) is opened for reading: pages
// are served, and Add fails with 503.
#pragma once

#include <sqlite3.h>

#include <chrono>
#include <memory>

#include "GuestbookStore.h"

namespace guestbook {

class SqliteStore final : public GuestbookStore {
 public:
  /// Write-ahead log pages (4 KiB each) after which Idle copies the log back.
  static constexpr int CheckpointPages = 1000;

  /// Opens (creating when missing) the database file at path. Raises EStoreError.
  explicit SqliteStore(const std::string& path, int busyTimeoutMs = DefaultBusyTimeoutMs);
  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  std::int64_t Add(const std::string& name, const std::string& message,
                   std::int64_t created) override;
  EntryPage Page(std::int64_t page) override;
  std::int64_t NewestId() override;
  std::vector<std::int64_t> SignedSince(std::int64_t since) override;
  /// Copies the write-ahead log into the database when it has grown past CheckpointPages,
  /// without waiting for readers or writers.
  void Idle() override;
  /// Whether the database could be opened for reading only.
  bool ReadOnly() const { return FReadOnly; }

 private:
  struct TDatabaseCloser {
    void operator()(sqlite3* database) const { sqlite3_close_v2(database); }
  };
  struct TStatementDeleter {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
  };
  using TStatement = std::unique_ptr<sqlite3_stmt, TStatementDeleter>;

  /// SQLite's busy handler: waits for another connection's lock until the busy timeout.
  static int WaitWhileBusy(void* store, int attempt);
  TStatement Prepare(const char* sql);
  /// Prepares the page query, setting a new database up first; an SQLite result code.
  int SetUp();
  /// Opens the file with flags; an SQLite result code.
  int Open(int flags);
  /// Raises the EStoreError for result code, naming what failed.
  [[noreturn]] void Fail(int code, const std::string& what);

  std::string FPath;
  std::unique_ptr<sqlite3, TDatabaseCloser> FDatabase;  // closed after the statements
  TStatement FSelect;
  TStatement FInsert;  // prepared by the first Add
  TStatement FNewest;  // prepared by the first NewestId
  TStatement FSigned;  // prepared by the first SignedSince
  int FLogPages = 0;   // the write-ahead log's size after the last commit
  int FBusyTimeoutMs = DefaultBusyTimeoutMs;
  bool FReadOnly = false;
  std::chrono::steady_clock::time_point FBusySince;  // when the current wait for a lock began
};

}  // namespace guestbook
