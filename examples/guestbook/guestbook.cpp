// guestbook: a guestbook that keeps its entries, as a CGI or a FastCGI program.
//
// The page is designed in guestbook.wlf, which the program loads from its own folder;
// the entries are kept in WL_GUESTBOOK_DATA/guestbook.db, an SQLite database in the data
// folder the server's environment names (bin/serve creates it). Started as a CGI program
// it answers its one request; started by a FastCGI server it loads the form once and
// answers request after request. See Guestbook.h for what a request gets.
#include "Guestbook.h"

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <string>

#include "webloom/server/WlFastCGI.h"

namespace {

/// The folder holding the running program, with a trailing "/"; "./" when unknown.
std::string ProgramFolder() {
  char path[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return "./";
  const std::string program(path, static_cast<std::size_t>(length));
  return program.substr(0, program.rfind('/') + 1);
}

}  // namespace

int main() {
  guestbook::GuestbookSettings settings;
  settings.FormPath = ProgramFolder() + "guestbook.wlf";
  const char* data = std::getenv("WL_GUESTBOOK_DATA");
  if (data && *data) settings.DatabasePath = std::string(data) + "/guestbook.db";
  guestbook::Guestbook book(std::move(settings));
  webloom::TWlFastCGI server;
  return server.Run([&book](webloom::TWlCGI& cgi) { return book.Answer(cgi); },
                    [&book] { book.Idle(); });
}
