/* fcgi_baseline: the smallest FastCGI responder that does the guestbook's read and answers
 * with a page of a given size: the floor for a program that stays running.
 *
 * Like the FastCGI guestbook, each process opens its database once and keeps one prepared
 * statement: PostgreSQL when WL_GUESTBOOK_DB is a postgresql:// address (libpq), else the
 * SQLite file WL_GUESTBOOK_DB or WL_GUESTBOOK_DATA/guestbook.db (with a busy timeout). Each
 * request selects the newest 20 entries (one more, to learn whether there are older ones) and
 * gets the guestbook's header and a body of WL_PAGE_SIZE bytes: the entries' names and
 * messages in a plain HTML page padded with blanks. bin/scale_bench runs it under the same
 * server, with as many processes, as the guestbook it is compared with. */
#include <fcgiapp.h>
#include <libpq-fe.h>
#include <sqlite3.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#ifndef WL_PAGE_SIZE
#define WL_PAGE_SIZE 2048
#endif

static const char kSelect[] =
    "SELECT id, created, name, message FROM entries ORDER BY id DESC LIMIT 21 OFFSET 0";

static char body[WL_PAGE_SIZE > 64 ? WL_PAGE_SIZE : 64];
static size_t used;
static size_t room;

static void Append(const char* text, size_t length) {
  if (used + length <= room) {
    memcpy(body + used, text, length);
    used += length + 1;
  }
}

/* The page of the newest entries into body; 0 when the database could not be read. */
static int ReadPage(PGconn* pg, sqlite3_stmt* select) {
  static const char head[] = "<HTML><BODY>";
  static const char tail[] = "</BODY></HTML>\r\n";
  room = sizeof body - (sizeof tail - 1);
  memset(body, ' ', sizeof body);
  memcpy(body, head, sizeof head - 1);
  used = sizeof head - 1;
  if (pg) {
    PGresult* rows = PQexecPrepared(pg, "page", 0, NULL, NULL, NULL, 0);
    if (PQresultStatus(rows) != PGRES_TUPLES_OK) {
      PQclear(rows);
      return 0;
    }
    for (int row = 0; row < 20 && row < PQntuples(rows); ++row)
      for (int column = 2; column <= 3; ++column)
        Append(PQgetvalue(rows, row, column), (size_t)PQgetlength(rows, row, column));
    PQclear(rows);
  } else {
    sqlite3_reset(select);
    for (int row = 0; row < 20 && sqlite3_step(select) == SQLITE_ROW; ++row)
      for (int column = 2; column <= 3; ++column)
        Append((const char*)sqlite3_column_text(select, column),
               (size_t)sqlite3_column_bytes(select, column));
    sqlite3_reset(select);
  }
  memcpy(body + room, tail, sizeof tail - 1);
  return 1;
}

int main(void) {
  const char* database = getenv("WL_GUESTBOOK_DB");
  const char* data = getenv("WL_GUESTBOOK_DATA");
  PGconn* pg = NULL;
  sqlite3* db = NULL;
  sqlite3_stmt* select = NULL;
  int ready = 0;
  if (database &&
      (strncmp(database, "postgresql://", 13) == 0 || strncmp(database, "postgres://", 11) == 0)) {
    pg = PQconnectdb(database);
    if (PQstatus(pg) == CONNECTION_OK) {
      PGresult* prepared = PQprepare(pg, "page", kSelect, 0, NULL);
      ready = PQresultStatus(prepared) == PGRES_COMMAND_OK;
      PQclear(prepared);
    }
  } else {
    char path[4096];
    if (database && *database)
      snprintf(path, sizeof path, "%s", database);
    else if (data)
      snprintf(path, sizeof path, "%s/guestbook.db", data);
    else
      path[0] = '\0';
    ready =
        path[0] && sqlite3_open_v2(path, &db, SQLITE_OPEN_READWRITE, NULL) == SQLITE_OK &&
        sqlite3_busy_timeout(db, 5000) == SQLITE_OK &&
        sqlite3_prepare_v3(db, kSelect, -1, SQLITE_PREPARE_PERSISTENT, &select, NULL) == SQLITE_OK;
  }

  FCGX_Init();
  FCGX_Request request;
  FCGX_InitRequest(&request, 0, 0);
  while (FCGX_Accept_r(&request) == 0) {
    if (ready && ReadPage(pg, select)) {
      FCGX_PutS("Content-Type: text/html; charset=UTF-8\r\n\r\n", request.out);
      FCGX_PutStr(body, (int)sizeof body, request.out);
    } else {
      FCGX_PutS("Status: 500 Internal Server Error\r\nContent-Type: text/html\r\n\r\n",
                request.out);
    }
    FCGX_Finish_r(&request);
  }
  sqlite3_finalize(select);
  sqlite3_close(db);
  PQfinish(pg);
  return 0;
}
