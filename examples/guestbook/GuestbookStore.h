// GuestbookStore: the guestbook's entries in an SQLite database.
//
// One database file in a data folder, opened in WAL mode so that readers never wait for
// a writer, with a busy timeout so that concurrent writers wait for each other instead of
// failing. An entry is stored by one INSERT, which is atomic: it is there whole or not at
// all. Checkpoints (copying the write-ahead log into the database) never run inside a
// request: the program calls CheckpointIfDue once its response is complete, and closes the
// store (where the last connection checkpoints) only after its last response.
#pragma once

#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "webloom/vcl/Exception.h"

namespace guestbook {

/// Why the store could not do what was asked; Status is the HTTP status that fits.
class EStoreError : public vcl::Exception {
 public:
  EStoreError(std::string message, std::string status)
      : vcl::Exception(std::move(message)), FStatus(std::move(status)) {}
  /// "503 Service Unavailable" (busy past the timeout), "507 Insufficient Storage" (disk
  /// or database full) or "500 Internal Server Error".
  const std::string& Status() const { return FStatus; }

 private:
  std::string FStatus;
};

/// One signed entry, as stored (not escaped).
struct Entry {
  std::int64_t Id = 0;
  std::int64_t Created = 0;  // seconds since 1970, UTC
  std::string Name;
  std::string Message;
};

/// One page of entries, newest first.
struct EntryPage {
  std::vector<Entry> Entries;
  bool HasOlder = false;  // whether a later page has entries
};

class GuestbookStore {
 public:
  /// Entries to a page.
  static constexpr int PageSize = 20;
  /// How long a request waits for another's write lock before it gives up: 5 s.
  static constexpr int DefaultBusyTimeoutMs = 5000;
  /// Write-ahead log pages (4 KiB each) after which CheckpointIfDue copies the log back.
  static constexpr int CheckpointPages = 1000;

  /// Opens (creating when missing) the database file at path. Raises EStoreError.
  explicit GuestbookStore(const std::string& path, int busyTimeoutMs = DefaultBusyTimeoutMs);
  ~GuestbookStore();
  GuestbookStore(const GuestbookStore&) = delete;
  GuestbookStore& operator=(const GuestbookStore&) = delete;

  /// Stores an entry signed at created; returns its id. Raises EStoreError.
  std::int64_t Add(const std::string& name, const std::string& message, std::int64_t created);
  /// Page number page (1 the newest) of the entries. Raises EStoreError.
  EntryPage Page(std::int64_t page);
  /// The newest entry's id; 0 when there is none. Raises EStoreError.
  std::int64_t NewestId();
  /// The signing times of the entries signed at or after since, newest first. Entries are
  /// read in the order they were stored, newest first, up to the first older one. Raises
  /// EStoreError.
  std::vector<std::int64_t> SignedSince(std::int64_t since);
  /// Copies the write-ahead log into the database when it has grown past CheckpointPages,
  /// without waiting for readers or writers. Failures are left for the next call.
  void CheckpointIfDue();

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
  std::chrono::steady_clock::time_point FBusySince;  // when the current wait for a lock began
};

}  // namespace guestbook
