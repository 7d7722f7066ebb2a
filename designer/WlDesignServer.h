// WlDesignServer: the designer's page and its requests over HTTP, for this machine only.
//
// It listens on 127.0.0.1 alone and answers only requests whose Host is the loopback
// address or name with its own port, so a web page that rebinds a name of its own to
// 127.0.0.1 gets nothing. Every request that reads or changes the form must carry the
// run's token in the X-WebLoom-Token header, which a page of another site cannot know
// (and cannot send from a form post or an image); only the picture, which an <img>
// loads, may carry it as the token parameter instead. The rendered page is served at /page/TOKEN/,
// and the files of the form's folder it refers to below that address (read-only, GET only, nothing
// outside the folder), so its relative addresses carry the token. The page itself, its script,
// style and the palette bitmaps hold nothing of the form and need only the right Host.
// Requests are answered one at a time against the one form. Each connection has a thread
// of its own (up to 256), so connections that never finish their headers hold only
// themselves; a page waiting for the next change (/api/events) waits without the lock.
#pragma once

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>

#include "designer/WlDesignApi.h"
#include "designer/WlFolderFiles.h"

namespace httplib {
class Server;
}  // namespace httplib

namespace webloom {

/// A fresh token: 128 bits from the system's random source, as 32 hex digits. Raises
/// vcl::Exception when the source cannot be read.
std::string WlRandomToken();

/// The designer's HTTP server on 127.0.0.1: the page, and the form's requests behind Host and token
/// checks.
class TWlDesignServer {
 public:
  /// Serves api's form; api must outlive the server.
  TWlDesignServer(TWlDesignApi& api, std::string token);
  ~TWlDesignServer();
  TWlDesignServer(const TWlDesignServer&) = delete;
  TWlDesignServer& operator=(const TWlDesignServer&) = delete;

  /// Listens on 127.0.0.1 at port, or a free port for 0; the port. Raises vcl::Exception
  /// when the port cannot be had.
  int Bind(int port);
  /// Answers requests until Stop is called (from another thread); call after Bind.
  void Serve();
  /// Makes Serve return once the requests in progress are answered.
  void Stop();
  /// Whether Serve is answering requests.
  bool Running() const;
  int Port() const { return FPort; }
  /// The address to open, token included: "http://127.0.0.1:PORT/?token=TOKEN".
  std::string Address() const;
  /// How long /api/events waits for a change before it answers that there is none.
  void SetEventWait(std::chrono::milliseconds wait) { FEventWait = wait; }

 private:
  void Route();

  TWlDesignApi& FApi;  // a reference: the caller owns the form being designed
  std::string FToken;
  TWlFolderFiles FFiles;  // the form's folder, for the files the rendered page refers to
  std::unique_ptr<httplib::Server> FServer;
  std::mutex FLock;                  // one request at a time touches the form
  std::condition_variable FChanged;  // signalled under FLock after each request that may change it
  bool FStopping = false;            // under FLock: Stop ends the waits for changes
  std::chrono::milliseconds FEventWait{25000};
  int FPort = 0;
};

}  // namespace webloom
