// SqliteStore: the guestbook's entries in an SQLite database file.
#include "SqliteStore.h"

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <thread>

namespace guestbook {

namespace {

// Records the write-ahead log's size after every commit, for CheckpointIfDue.
int RecordLogSize(void* logPages, sqlite3*, const char*, int pages) {
  *static_cast<int*>(logPages) = pages;
  return SQLITE_OK;
}

}  // namespace

int SqliteStore::WaitWhileBusy(void* store, int attempt) {
  // SQLite's own timeout sleeps up to 100 ms at a time: among writers queueing for the lock,
  // an unlucky one sleeps on while the others take it in turn, and waits seconds. Short
  // steps (0.1 ms, doubling up to 2 ms) keep every wait close to the length of the queue.
  auto& self = *static_cast<SqliteStore*>(store);
  const auto now = std::chrono::steady_clock::now();
  if (attempt == 0) self.FBusySince = now;
  if (now - self.FBusySince >= std::chrono::milliseconds(self.FBusyTimeoutMs)) return 0;
  std::this_thread::sleep_for(std::chrono::microseconds(100 << std::min(attempt, 4)));
  return 1;
}

SqliteStore::SqliteStore(const std::string& path, int busyTimeoutMs)
    : FPath(path), FBusyTimeoutMs(busyTimeoutMs) {
  const int opened = Open(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  if (opened != SQLITE_OK) Fail(opened, "cannot open");
  // SQLite opens a file it may not write for reading, and says so here.
  FReadOnly = sqlite3_db_readonly(FDatabase.get(), "main") == 1;
  if (FReadOnly) {
    // A database in WAL mode is read through its shared-memory file, which a folder this
    // process cannot write cannot hold. When no write-ahead log holds entries the file lacks
    // (the last writer checkpointed and removed it), the file alone is the whole database
    // and is read as one that does not change.
    const int prepared = SetUp();
    if (prepared == SQLITE_OK) return;
    struct stat log {};
    if (::stat((path + "-wal").c_str(), &log) == 0 && log.st_size > 0)
      Fail(prepared, "cannot read the read-only");
    FSelect.reset();
    const int reopened = Open(SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
    if (reopened != SQLITE_OK) Fail(reopened, "cannot open");
    const int set = SetUp();
    if (set != SQLITE_OK) Fail(set, "cannot read the read-only");
    return;
  }
  // A committed entry is on disk before the visitor is told so.
  const int synchronous =
      sqlite3_exec(FDatabase.get(), "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
  if (synchronous != SQLITE_OK) Fail(synchronous, "cannot set up");
  // Several processes may meet a new database at once, and a lock upgrade that could
  // deadlock fails at once instead of waiting: setting up is retried until the busy timeout.
  for (int waited = 0;; waited += 10) {
    const int result = SetUp();
    if (result == SQLITE_OK) break;
    if ((result & 0xFF) != SQLITE_BUSY || waited >= busyTimeoutMs) Fail(result, "cannot set up");
    sqlite3_sleep(10);
  }
}

int SqliteStore::Open(int flags) {
  std::string name = FPath;
  if (flags & SQLITE_OPEN_URI) {
    // "file:" with the path's reserved characters escaped; immutable: no locks, no log.
    name = "file:";
    for (const char c : FPath) {
      if (c == '%' || c == '?' || c == '#') {
        static const char kHex[] = "0123456789ABCDEF";
        name += '%';
        name += kHex[static_cast<unsigned char>(c) >> 4];
        name += kHex[c & 0xF];
      } else {
        name += c;
      }
    }
    name += "?immutable=1";
  }
  sqlite3* database = nullptr;
  FDatabase.reset();
  // One thread uses the connection, so SQLite's own locks around every call are not needed.
  const int opened = sqlite3_open_v2(name.c_str(), &database, flags | SQLITE_OPEN_NOMUTEX, nullptr);
  FDatabase.reset(database);  // a handle comes back even when opening failed
  if (opened != SQLITE_OK) return opened;
  sqlite3_extended_result_codes(database, 1);
  sqlite3_busy_handler(database, WaitWhileBusy, this);
  // No checkpoint on commit, which would run inside a request: Idle runs one once a
  // response is complete. The last connection to close still checkpoints and removes the
  // log; a program closes its store only after its last response (a CGI program at exit),
  // and the next process then starts on a short log.
  sqlite3_wal_autocheckpoint(database, 0);
  sqlite3_wal_hook(database, RecordLogSize, &FLogPages);
  return SQLITE_OK;
}

SqliteStore::~SqliteStore() = default;

std::int64_t SqliteStore::Add(const std::string& name, const std::string& message,
                              std::int64_t created) {
  if (FReadOnly)
    throw EStoreError("Guestbook database: cannot store an entry in " + FPath +
                          ": the database cannot be written (read-only file or folder)",
                      "503 Service Unavailable", EStoreError::ReadOnly);
  if (!FInsert)
    FInsert = Prepare("INSERT INTO entries (created, name, message) VALUES (?1, ?2, ?3)");
  sqlite3_stmt* insert = FInsert.get();
  sqlite3_reset(insert);
  sqlite3_bind_int64(insert, 1, created);
  sqlite3_bind_text(insert, 2, name.data(), static_cast<int>(name.size()), SQLITE_STATIC);
  sqlite3_bind_text(insert, 3, message.data(), static_cast<int>(message.size()), SQLITE_STATIC);
  const int stepped = sqlite3_step(insert);
  sqlite3_reset(insert);
  sqlite3_clear_bindings(insert);
  if (stepped != SQLITE_DONE) Fail(stepped, "cannot store an entry in");
  return sqlite3_last_insert_rowid(FDatabase.get());
}

EntryPage SqliteStore::Page(std::int64_t page) {
  EntryPage result;
  if (page < 1 || page > std::numeric_limits<std::int64_t>::max() / PageSize) return result;
  sqlite3_stmt* select = FSelect.get();
  sqlite3_reset(select);
  sqlite3_bind_int(select, 1, PageSize + 1);  // one more tells whether there are older ones
  sqlite3_bind_int64(select, 2, (page - 1) * PageSize);
  int stepped;
  while ((stepped = sqlite3_step(select)) == SQLITE_ROW) {
    if (result.Entries.size() == PageSize) {
      result.HasOlder = true;
      break;
    }
    const auto text = [select](int column) {
      const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(select, column));
      return std::string(bytes ? bytes : "",
                         static_cast<std::size_t>(sqlite3_column_bytes(select, column)));
    };
    result.Entries.push_back(
        {sqlite3_column_int64(select, 0), sqlite3_column_int64(select, 1), text(2), text(3)});
  }
  sqlite3_reset(select);
  if (stepped != SQLITE_ROW && stepped != SQLITE_DONE) Fail(stepped, "cannot read the entries of");
  return result;
}

std::int64_t SqliteStore::NewestId() {
  if (!FNewest) FNewest = Prepare("SELECT max(id) FROM entries");
  sqlite3_stmt* newest = FNewest.get();
  sqlite3_reset(newest);
  const int stepped = sqlite3_step(newest);
  const std::int64_t id = stepped == SQLITE_ROW ? sqlite3_column_int64(newest, 0) : 0;
  sqlite3_reset(newest);
  if (stepped != SQLITE_ROW) Fail(stepped, "cannot read the newest entry of");
  return id;
}

std::vector<std::int64_t> SqliteStore::SignedSince(std::int64_t since) {
  if (!FSigned) FSigned = Prepare("SELECT created FROM entries ORDER BY id DESC");
  sqlite3_stmt* select = FSigned.get();
  sqlite3_reset(select);
  std::vector<std::int64_t> times;
  int stepped;
  while ((stepped = sqlite3_step(select)) == SQLITE_ROW) {
    const std::int64_t created = sqlite3_column_int64(select, 0);
    if (created < since) break;
    times.push_back(created);
  }
  sqlite3_reset(select);
  if (stepped != SQLITE_ROW && stepped != SQLITE_DONE) Fail(stepped, "cannot count the entries of");
  return times;
}

void SqliteStore::Idle() {
  if (FReadOnly || FLogPages < CheckpointPages) return;
  if (sqlite3_wal_checkpoint_v2(FDatabase.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr,
                                nullptr) == SQLITE_OK)
    FLogPages = 0;
}

int SqliteStore::SetUp() {
  static const char* const select =
      "SELECT id, created, name, message FROM entries ORDER BY id DESC LIMIT ?1 OFFSET ?2";
  sqlite3_stmt* prepared = nullptr;
  int result = sqlite3_prepare_v3(FDatabase.get(), select, -1, SQLITE_PREPARE_PERSISTENT, &prepared,
                                  nullptr);
  FSelect.reset(prepared);
  // A database that has the table was set up before, so the usual request stops here. A
  // new one is set up once: WAL mode (which the file keeps), then the table.
  if (result != SQLITE_ERROR) return result;
  for (const char* sql :
       {"PRAGMA journal_mode=WAL",
        "CREATE TABLE IF NOT EXISTS entries (id INTEGER PRIMARY KEY, created INTEGER NOT NULL, "
        "name TEXT NOT NULL, message TEXT NOT NULL)"}) {
    result = sqlite3_exec(FDatabase.get(), sql, nullptr, nullptr, nullptr);
    if (result != SQLITE_OK) return result;
  }
  result = sqlite3_prepare_v3(FDatabase.get(), select, -1, SQLITE_PREPARE_PERSISTENT, &prepared,
                              nullptr);
  FSelect.reset(prepared);
  return result;
}

SqliteStore::TStatement SqliteStore::Prepare(const char* sql) {
  sqlite3_stmt* statement = nullptr;
  const int prepared =
      sqlite3_prepare_v3(FDatabase.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
  TStatement owned(statement);
  if (prepared != SQLITE_OK) Fail(prepared, "cannot prepare a statement for");
  return owned;
}

void SqliteStore::Fail(int code, const std::string& what) {
  std::string message = "Guestbook database: " + what + " " + FPath + ": ";
  const char* detail = FDatabase ? sqlite3_errmsg(FDatabase.get()) : sqlite3_errstr(code);
  message += detail ? detail : sqlite3_errstr(code);
  const int primary = code & 0xFF;
  std::string status = "500 Internal Server Error";
  auto kind = EStoreError::Other;
  if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) {
    status = "503 Service Unavailable";
    kind = EStoreError::Busy;
  } else if (primary == SQLITE_READONLY) {
    status = "503 Service Unavailable";
    kind = EStoreError::ReadOnly;
  } else if (primary == SQLITE_FULL)
    status = "507 Insufficient Storage";
  throw EStoreError(message, status, kind);
}

}  // namespace guestbook
