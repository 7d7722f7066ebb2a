// PostgresStore: the guestbook's entries in a PostgreSQL database.
#include "PostgresStore.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace guestbook {

namespace {

/// The advisory lock held while the schema is set up: any number, the same in every process.
constexpr const char* kSchemaLock = "7303120413";

/// address with the password of its user part (postgresql://user:password@host) left out.
std::string WithoutPassword(const std::string& address) {
  const auto scheme = address.find("://");
  const auto at = address.find('@', scheme == std::string::npos ? 0 : scheme + 3);
  if (scheme == std::string::npos || at == std::string::npos) return address;
  const auto colon = address.find(':', scheme + 3);
  if (colon == std::string::npos || colon > at) return address;
  return address.substr(0, colon) + ":***" + address.substr(at);
}

}  // namespace

PostgresStore::PostgresStore(const std::string& address, int busyTimeoutMs)
    : FAddress(WithoutPassword(address)) {
  // The address comes first; the settings after it take precedence over its own. libpq
  // waits at least two seconds for a connection.
  const std::string timeout = std::to_string(std::max(2, (busyTimeoutMs + 999) / 1000));
  const std::string options = "-c statement_timeout=" + std::to_string(busyTimeoutMs) +
                              " -c lock_timeout=" + std::to_string(busyTimeoutMs);
  const char* const keywords[] = {"dbname", "connect_timeout", "options", "application_name",
                                  nullptr};
  const char* const values[] = {address.c_str(), timeout.c_str(), options.c_str(), "guestbook",
                                nullptr};
  FConnection.reset(PQconnectdbParams(keywords, values, 1));
  if (!FConnection)
    throw EStoreError("Guestbook database: out of memory", "500 Internal Server Error");
  if (PQstatus(FConnection.get()) != CONNECTION_OK) Fail(nullptr, "cannot connect to");
  // Notices ("already exists, skipping") are no news for the server's log.
  PQsetNoticeProcessor(
      FConnection.get(), [](void*, const char*) {}, nullptr);
  SetUp();
}

PostgresStore::~PostgresStore() = default;

void PostgresStore::SetUp() {
  PGconn* connection = FConnection.get();
  // Usually the table is there and only the statements are prepared. When it is missing,
  // the first process to take the lock creates it; the others find it made once they get
  // the lock. Later versions of the schema add their steps to this transaction.
  const std::string lock = std::string("SELECT pg_advisory_xact_lock(") + kSchemaLock + ")";
  const std::string setUp =
      "BEGIN; " + lock +
      "; CREATE TABLE IF NOT EXISTS entries (id BIGSERIAL PRIMARY KEY, created BIGINT NOT NULL, "
      "name TEXT NOT NULL, message TEXT NOT NULL); COMMIT";
  TResult exists(PQexec(connection, "SELECT to_regclass('entries') IS NOT NULL"));
  if (PQresultStatus(exists.get()) != PGRES_TUPLES_OK) Fail(exists.get(), "cannot read");
  if (std::strcmp(PQgetvalue(exists.get(), 0, 0), "t") != 0) {
    TResult created(PQexec(connection, setUp.c_str()));
    if (PQresultStatus(created.get()) != PGRES_COMMAND_OK) {
      TResult rollback(PQexec(connection, "ROLLBACK"));
      Fail(created.get(), "cannot set up");
    }
  }
  struct Statement {
    const char* Name;
    const char* Sql;
  };
  for (const Statement& statement : {
           Statement{"add",
                     "INSERT INTO entries (created, name, message) VALUES ($1, $2, $3) "
                     "RETURNING id"},
           Statement{"page",
                     "SELECT id, created, name, message FROM entries ORDER BY id DESC "
                     "LIMIT $1 OFFSET $2"},
           Statement{"newest", "SELECT coalesce(max(id), 0) FROM entries"},
           Statement{"signed",
                     "SELECT id, created FROM entries WHERE id < $1 ORDER BY id DESC "
                     "LIMIT 256"},
       }) {
    TResult prepared(PQprepare(connection, statement.Name, statement.Sql, 0, nullptr));
    if (PQresultStatus(prepared.get()) != PGRES_COMMAND_OK)
      Fail(prepared.get(), "cannot prepare a statement for");
  }
}

PostgresStore::TResult PostgresStore::Run(const char* statement,
                                          std::initializer_list<std::string> parameters,
                                          const char* what) {
  const char* values[4] = {};
  int count = 0;
  for (const std::string& parameter : parameters) values[count++] = parameter.c_str();
  TResult result(PQexecPrepared(FConnection.get(), statement, count, values, nullptr, nullptr, 0));
  const auto status = PQresultStatus(result.get());
  if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) Fail(result.get(), what);
  return result;
}

std::int64_t PostgresStore::Add(const std::string& name, const std::string& message,
                                std::int64_t created) {
  const TResult added =
      Run("add", {std::to_string(created), name, message}, "cannot store an entry in");
  return std::strtoll(PQgetvalue(added.get(), 0, 0), nullptr, 10);
}

EntryPage PostgresStore::Page(std::int64_t page) {
  EntryPage result;
  if (page < 1 || page > std::numeric_limits<std::int64_t>::max() / PageSize) return result;
  // One more than a page tells whether there are older ones.
  const TResult rows =
      Run("page", {std::to_string(PageSize + 1), std::to_string((page - 1) * PageSize)},
          "cannot read the entries of");
  const int count = PQntuples(rows.get());
  result.HasOlder = count > PageSize;
  const auto text = [&rows](int row, int column) {
    return std::string(PQgetvalue(rows.get(), row, column),
                       static_cast<std::size_t>(PQgetlength(rows.get(), row, column)));
  };
  for (int row = 0; row < count && row < PageSize; ++row)
    result.Entries.push_back({std::strtoll(PQgetvalue(rows.get(), row, 0), nullptr, 10),
                              std::strtoll(PQgetvalue(rows.get(), row, 1), nullptr, 10),
                              text(row, 2), text(row, 3)});
  return result;
}

std::int64_t PostgresStore::NewestId() {
  const TResult newest = Run("newest", {}, "cannot read the newest entry of");
  return std::strtoll(PQgetvalue(newest.get(), 0, 0), nullptr, 10);
}

std::vector<std::int64_t> PostgresStore::SignedSince(std::int64_t since) {
  // Newest first, in batches along the primary key, up to the first older entry.
  std::vector<std::int64_t> times;
  std::int64_t below = std::numeric_limits<std::int64_t>::max();
  for (;;) {
    const TResult rows = Run("signed", {std::to_string(below)}, "cannot count the entries of");
    const int count = PQntuples(rows.get());
    for (int row = 0; row < count; ++row) {
      const std::int64_t created = std::strtoll(PQgetvalue(rows.get(), row, 1), nullptr, 10);
      if (created < since) return times;
      times.push_back(created);
      below = std::strtoll(PQgetvalue(rows.get(), row, 0), nullptr, 10);
    }
    if (count < 256) return times;
  }
}

void PostgresStore::Fail(const PGresult* result, const std::string& what) {
  const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
  const std::string code = state ? state : "";
  std::string detail = result ? PQresultErrorMessage(result) : "";
  if (detail.empty()) detail = PQerrorMessage(FConnection.get());
  while (!detail.empty() && (detail.back() == '\n' || detail.back() == ' ')) detail.pop_back();
  const std::string message = "Guestbook database: " + what + " " + FAddress + ": " + detail;
  // A broken connection, a server shutting down or starting up: try again later.
  if (PQstatus(FConnection.get()) != CONNECTION_OK || code.starts_with("08") ||
      code.starts_with("57P"))
    throw EStoreError(message, "503 Service Unavailable", EStoreError::Unreachable);
  // Waited past the timeouts, or lost a conflict with another transaction.
  if (code == "57014" || code == "55P03" || code == "40001" || code == "40P01")
    throw EStoreError(message, "503 Service Unavailable", EStoreError::Busy);
  if (code == "25006")  // a read-only transaction: a standby, or writes switched off
    throw EStoreError(message, "503 Service Unavailable", EStoreError::ReadOnly);
  if (code == "53300")  // too many connections
    throw EStoreError(message, "503 Service Unavailable", EStoreError::Busy);
  if (code == "53100")  // disk full
    throw EStoreError(message, "507 Insufficient Storage");
  throw EStoreError(message, "500 Internal Server Error");
}

}  // namespace guestbook
