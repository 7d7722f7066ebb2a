// WlFastCGI: runs a CGI program's request handler as a CGI or a FastCGI program.
//
// Started by a web server as a CGI program, the program answers the one request of its
// process; started by a FastCGI server (its standard input is then a listening socket),
// it loops over the server's requests. Either way each request gets a gateway of its own
// that reads the request's variables and body and writes through the request's streams,
// so nothing of one request's gateway reaches the next.
#pragma once

#include <functional>

#include "webloom/server/WlCGI.h"

namespace webloom {

/// Answers requests with a handler, once (CGI) or in a loop (FastCGI), through Debian's
/// libfcgi. One per process: libfcgi keeps process-wide state of its own.
class TWlFastCGI {
 public:
  /// Answers one request through its gateway; returns whether it was served (2xx).
  using THandler = std::function<bool(TWlCGI& cgi)>;
  /// Work to do after a response is complete (the server has all of it), such as
  /// housekeeping that must not delay the visitor.
  using TIdle = std::function<void()>;

  /// Whether the process was started by a FastCGI server.
  static bool IsFastCGI();

  /// Runs handler for every request until the server closes the connection (FastCGI)
  /// or for the one request (CGI), calling idle after each completed response. Returns
  /// the exit status for main: as a CGI program 0 when the request was served, else 1;
  /// as a FastCGI program 0 when the server ended the loop. Under FastCGI, SIGPIPE is
  /// ignored, so that a visitor who leaves makes a write fail instead of ending the process.
  int Run(const THandler& handler, const TIdle& idle = {});

 private:
  int RunOnce(const THandler& handler, const TIdle& idle);
  int RunLoop(const THandler& handler, const TIdle& idle);
};

}  // namespace webloom
