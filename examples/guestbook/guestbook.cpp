// guestbook: a guestbook that keeps its entries, as a CGI or a FastCGI program.
//
// The page is designed in guestbook.wlf, which the program loads from its own folder. The
// entries are kept where WL_GUESTBOOK_DB says: an SQLite file, or a postgresql:// address;
// without it, in WL_GUESTBOOK_DATA/guestbook.db, an SQLite database in the data folder the
// server's environment names (bin/serve creates it). The data folder also keeps the files
// that name the current charts; WL_GUESTBOOK_CHARTS names the folder the charts (and those
// files) are written to, addressed as /images/guestbook/ (by default the document root's
// images/guestbook/).
//
// Two programs are built from this file: guestbook, fully static where it can be (a CGI
// program starts as fast as C), and guestbook-postgresql, linked with libpq, which has no
// static build. Given a postgresql:// address, guestbook becomes guestbook-postgresql
// (execv, same process), so one setting chooses the database. Started as a CGI program it
// answers its one request; started by a FastCGI server it loads the form once and answers
// request after request. See Guestbook.h for what a request gets.
#include "Guestbook.h"

#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "GuestbookStore.h"
#include "webloom/server/WlFastCGI.h"

#ifdef WL_GUESTBOOK_POSTGRESQL
#include "PostgresStore.h"
#include "SqliteStore.h"
#endif

namespace {

/// The folder holding the running program, with a trailing "/"; "./" when unknown.
std::string ProgramFolder() {
  char path[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return "./";
  const std::string program(path, static_cast<std::size_t>(length));
  return program.substr(0, program.rfind('/') + 1);
}

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace

int main([[maybe_unused]] int argc, [[maybe_unused]] char** argv) {
  guestbook::GuestbookSettings settings;
  settings.FormPath = ProgramFolder() + "guestbook.wlf";
  const std::string database = Variable("WL_GUESTBOOK_DB");
  const std::string data = Variable("WL_GUESTBOOK_DATA");
  settings.DatabasePath = !database.empty() ? database
                          : !data.empty()   ? data + "/guestbook.db"
                                            : "";
  if (!data.empty()) settings.StateFolder = data + "/";
  const std::string charts = Variable("WL_GUESTBOOK_CHARTS");
  if (!charts.empty()) {
    // The files naming the current charts go with the charts: servers that share the
    // folder then share which chart is current, as the processes of one server do.
    settings.ChartFolder = settings.StateFolder = charts + "/";
    settings.ChartAddress = "/images/guestbook/";
  }
#ifdef WL_GUESTBOOK_POSTGRESQL
  settings.OpenStore = [](const std::string& location,
                          int busyTimeoutMs) -> std::unique_ptr<guestbook::GuestbookStore> {
    if (guestbook::IsPostgresLocation(location))
      return std::make_unique<guestbook::PostgresStore>(location, busyTimeoutMs);
    return std::make_unique<guestbook::SqliteStore>(location, busyTimeoutMs);
  };
#else
  if (guestbook::IsPostgresLocation(settings.DatabasePath)) {
    const std::string program = ProgramFolder() + "guestbook-postgresql";
    execv(program.c_str(), argv);
    // Left to the store, which refuses the address on every request.
    std::perror(("guestbook: cannot run " + program).c_str());
  }
#endif
  guestbook::Guestbook book(std::move(settings));
  webloom::TWlFastCGI server;
  return server.Run([&book](webloom::TWlCGI& cgi) { return book.Answer(cgi); },
                    [&book] { book.Idle(); });
}
