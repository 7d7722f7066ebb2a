// GuestbookStore: where the guestbook keeps its entries, whatever the database.
//
// One interface and two implementations: SqliteStore, a file on the local disk that needs no
// server, and PostgresStore, a database server that several machines share. Both store an
// entry with one atomic statement (there whole or not at all), show 20 entries to a page,
// create their schema on first use without a race between processes, and raise EStoreError
// with the HTTP status that fits a failure: 503 while the database cannot be reached or stays
// locked (a later request may succeed), 507 when it is full, 500 otherwise.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "webloom/vcl/Exception.h"

namespace guestbook {

/// Why the store could not do what was asked; Status is the HTTP status that fits.
class EStoreError : public vcl::Exception {
 public:
  /// What kind of failure it is, for the visitor's message.
  enum TKind { Other, Busy, Unreachable, ReadOnly };

  EStoreError(std::string message, std::string status, TKind kind = Other)
      : vcl::Exception(std::move(message)), FStatus(std::move(status)), FKind(kind) {}
  /// "503 Service Unavailable" (busy past the timeout, or the database server cannot be
  /// reached), "507 Insufficient Storage" (disk or database full) or "500 Internal Server
  /// Error".
  const std::string& Status() const { return FStatus; }
  TKind Kind() const { return FKind; }

 private:
  std::string FStatus;
  TKind FKind;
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
  /// How long a request waits for another's lock, or for the database, before it gives up.
  static constexpr int DefaultBusyTimeoutMs = 5000;

  virtual ~GuestbookStore() = default;

  /// Stores an entry signed at created; returns its id. Raises EStoreError.
  virtual std::int64_t Add(const std::string& name, const std::string& message,
                           std::int64_t created) = 0;
  /// Page number page (1 the newest) of the entries. Raises EStoreError.
  virtual EntryPage Page(std::int64_t page) = 0;
  /// The newest entry's id; 0 when there is none. Raises EStoreError.
  virtual std::int64_t NewestId() = 0;
  /// The signing times of the entries signed at or after since, newest first. Entries are
  /// read in the order they were stored, newest first, up to the first older one. Raises
  /// EStoreError.
  virtual std::vector<std::int64_t> SignedSince(std::int64_t since) = 0;
  /// Housekeeping once a response is complete; failures are left for the next call.
  virtual void Idle() {}
};

/// Whether location names a PostgreSQL database (a postgresql:// or postgres:// address)
/// rather than an SQLite file.
bool IsPostgresLocation(std::string_view location);

}  // namespace guestbook
