// PostgresStore: the guestbook's entries in a PostgreSQL database, which several machines
// share.
//
// One connection per process (libpq), opened from a postgresql:// address. Each entry is one
// INSERT, committed on its own: there whole or not at all. The table is created on first use
// inside a transaction that holds an advisory lock, so processes that meet a new database at
// once wait for each other instead of racing. A statement waits for locks at most the busy
// timeout. A connection that breaks (the server restarts, the network goes) fails its
// request with 503; the guestbook then drops the store, and the next request connects again.
#pragma once

#include <libpq-fe.h>

#include <initializer_list>
#include <memory>

#include "GuestbookStore.h"

namespace guestbook {

class PostgresStore final : public GuestbookStore {
 public:
  /// Connects to the database at address (a postgresql:// URL), creating the table when it
  /// is missing. Raises EStoreError (503 when the server cannot be reached).
  explicit PostgresStore(const std::string& address, int busyTimeoutMs = DefaultBusyTimeoutMs);
  ~PostgresStore() override;
  PostgresStore(const PostgresStore&) = delete;
  PostgresStore& operator=(const PostgresStore&) = delete;

  std::int64_t Add(const std::string& name, const std::string& message,
                   std::int64_t created) override;
  EntryPage Page(std::int64_t page) override;
  std::int64_t NewestId() override;
  std::vector<std::int64_t> SignedSince(std::int64_t since) override;

 private:
  struct TConnectionCloser {
    void operator()(PGconn* connection) const { PQfinish(connection); }
  };
  struct TResultClearer {
    void operator()(PGresult* result) const { PQclear(result); }
  };
  using TResult = std::unique_ptr<PGresult, TResultClearer>;

  /// Runs a statement prepared by SetUp with text parameters; raises EStoreError, naming
  /// what failed, unless it returned rows or completed.
  TResult Run(const char* statement, std::initializer_list<std::string> parameters,
              const char* what);
  /// Creates the table when it is missing and prepares the statements.
  void SetUp();
  /// Raises the EStoreError for result (none: the connection's own error), naming what
  /// failed.
  [[noreturn]] void Fail(const PGresult* result, const std::string& what);

  std::string FAddress;  // without its password, for messages
  std::unique_ptr<PGconn, TConnectionCloser> FConnection;
};

}  // namespace guestbook
