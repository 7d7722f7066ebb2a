// Guestbook: answers one request to the guestbook, whole.
//
// A form POST with a name or a message signs the guestbook: the entry is stored, then the
// newest entries are shown with the name kept in the name field. Any other GET (or HEAD)
// shows a page of entries, newest first, 20 to a page; "page=N" asks for older ones. The
// page is sent as UTF-8. Every submitted value is cleaned (GuestbookText) and cut before
// it is stored, and escaped where it is placed.
//
// What cannot be served gets an error status and a short page that says what happened;
// details for the operator go to standard error (the server's log): 400 for a refused
// request body, an unusable page number or an empty entry, 404 for a page past the last,
// 405 for another method, 415 for a POST that is not url-encoded form data, 500 when the
// form or the database cannot be opened, 503 when the database stays locked past its busy
// timeout, while a database server cannot be reached or while the database cannot be
// written (pages are still served then; only a POST fails), 507 when the disk is full. A
// failed POST stores nothing, and the next request opens the database again.
//
// A page of entries also shows the chart of entries per day (GuestbookChart) when the
// guestbook has a folder for it; a chart that cannot be drawn is logged and left out.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "webloom/server/WlCGI.h"

namespace guestbook {

class GuestbookChart;
class GuestbookForm;
class GuestbookStore;
struct EntryPage;

struct GuestbookSettings {
  std::string FormPath;  // guestbook.wlf
  /// The SQLite file, or a postgresql:// address; empty when none was given.
  std::string DatabasePath;
  int BusyTimeoutMs = 5000;
  /// Opens the store at DatabasePath. When empty, an SQLite file is opened and an address
  /// is refused (a program built without PostgreSQL).
  std::function<std::unique_ptr<GuestbookStore>(const std::string& location, int busyTimeoutMs)>
      OpenStore;
  /// The folder (ending in "/") of the files that name the current charts, shared by the
  /// processes of one server; when empty, the SQLite file's folder.
  std::string StateFolder;
  /// Seconds since 1970 for the time an entry is signed; the system clock when empty.
  std::function<std::int64_t()> Clock;
  /// Whether pages show the chart of entries per day; off where no file may be written.
  bool Chart = true;
  /// The folder chart files are written to and the address a browser reaches it by, both
  /// ending in "/". An empty folder means the request's DOCUMENT_ROOT followed by
  /// "/images/guestbook/", addressed as "/images/guestbook/"; a request without a
  /// DOCUMENT_ROOT then gets no chart.
  std::string ChartFolder, ChartAddress;
  /// The shortest time in seconds between two drawings of the chart.
  int ChartRefreshSeconds = 10;
};

class Guestbook {
 public:
  /// Submitted names and messages are cut to these many characters.
  static constexpr std::size_t MaxNameLength = 60;
  static constexpr std::size_t MaxMessageLength = 2000;

  /// Loads the form. A form that cannot be loaded is logged here and answered with 500
  /// on every request; the database is opened by the first request that needs it (and
  /// again after a failure), so that a process outlives a passing fault.
  explicit Guestbook(GuestbookSettings settings);
  ~Guestbook();

  /// Answers the request of cgi; true when it was served with a 2xx status.
  bool Answer(webloom::TWlCGI& cgi);
  /// Housekeeping once a response is complete: a checkpoint when one is due.
  void Idle();

 private:
  bool Serve(webloom::TWlCGI& cgi);
  GuestbookStore& Store();
  /// Sends the entries of page, the name field holding escapedName; false (after a 404)
  /// when a page past the first has none.
  bool SendEntries(webloom::TWlCGI& cgi, std::int64_t page, const std::string& escapedName);
  /// Puts the chart on the page when the request has a chart folder; logs what fails.
  /// firstPage is the first page of entries when that is the one shown.
  void ShowChart(webloom::TWlCGI& cgi, const EntryPage* firstPage);

  GuestbookSettings FSettings;
  std::unique_ptr<GuestbookForm> FForm;    // none when it could not be loaded
  std::unique_ptr<GuestbookStore> FStore;  // none until opened, and after a failure
  std::unique_ptr<GuestbookChart> FChart;  // none when pages show no chart
};

}  // namespace guestbook
