/* cgi_baseline: the smallest CGI program that does the guestbook's read and answers with
 * a page of a given size.
 *
 * It opens the guestbook's database (WL_GUESTBOOK_DATA/guestbook.db) as the guestbook does,
 * with a busy timeout, selects the newest 20 entries (one more, to learn whether there are
 * older ones), writes the guestbook's header and a body of WL_PAGE_SIZE bytes: the entries'
 * names and messages in a plain HTML page padded with blanks. bin/cgi_bench compares the
 * guestbook with it, so that the cost of the server, of starting a process and of the
 * database read is the same on both sides. */
#include <sqlite3.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#ifndef WL_PAGE_SIZE
#define WL_PAGE_SIZE 2048
#endif

static char body[WL_PAGE_SIZE > 64 ? WL_PAGE_SIZE : 64];

int main(void) {
  static const char head[] = "<HTML><BODY>";
  static const char tail[] = "</BODY></HTML>\r\n";
  const size_t size = sizeof body;
  const size_t room = size - (sizeof tail - 1);
  size_t used = sizeof head - 1;
  memset(body, ' ', size);
  memcpy(body, head, used);

  const char* data = getenv("WL_GUESTBOOK_DATA");
  char path[4096];
  sqlite3* db = NULL;
  sqlite3_stmt* select = NULL;
  if (!data || snprintf(path, sizeof path, "%s/guestbook.db", data) >= (int)sizeof path ||
      sqlite3_open_v2(path, &db, SQLITE_OPEN_READWRITE, NULL) != SQLITE_OK ||
      sqlite3_busy_timeout(db, 5000) != SQLITE_OK ||
      sqlite3_prepare_v2(db,
                         "SELECT id, created, name, message FROM entries ORDER BY id DESC "
                         "LIMIT 21 OFFSET 0",
                         -1, &select, NULL) != SQLITE_OK) {
    fputs("Status: 500 Internal Server Error\r\nContent-Type: text/html\r\n\r\n", stdout);
    sqlite3_close(db);
    return 1;
  }
  for (int row = 0; row < 20 && sqlite3_step(select) == SQLITE_ROW; ++row) {
    for (int column = 2; column <= 3; ++column) {
      const size_t length = (size_t)sqlite3_column_bytes(select, column);
      if (used + length <= room) {
        memcpy(body + used, sqlite3_column_text(select, column), length);
        used += length + 1;
      }
    }
  }
  sqlite3_finalize(select);
  sqlite3_close(db);
  memcpy(body + room, tail, sizeof tail - 1);
  fputs("Content-Type: text/html; charset=UTF-8\r\n\r\n", stdout);
  if (fwrite(body, 1, size, stdout) != size || fflush(stdout) != 0) return 1;
  return 0;
}
