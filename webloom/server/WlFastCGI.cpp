// WlFastCGI: runs a CGI program's request handler as a CGI or a FastCGI program.
#include "webloom/server/WlFastCGI.h"

#include <fcgiapp.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>

namespace webloom {

namespace {

/// The body and response streams of one FastCGI request.
class TFastCGIStreams : public TWlRequestStreams {
 public:
  explicit TFastCGIStreams(FCGX_Request& request) : FRequest(request) {}

  std::size_t Read(char* data, std::size_t size) override {
    std::size_t total = 0;
    while (total < size) {
      const int chunk = static_cast<int>(std::min<std::size_t>(size - total, 1 << 20));
      const int got = FCGX_GetStr(data + total, chunk, FRequest.in);
      if (got <= 0) break;
      total += static_cast<std::size_t>(got);
    }
    FFailed = total < size && FCGX_GetError(FRequest.in) != 0;
    return total;
  }

  bool ReadFailed() const override { return FFailed; }

  // Not flushed here: what the stream's buffer still holds goes out with the end of the
  // request (FCGX_Finish_r), so that a page that fits the buffer reaches the server in one
  // write together with the request's end.
  bool Write(std::string_view data) override {
    while (!data.empty()) {
      const int chunk = static_cast<int>(std::min<std::size_t>(data.size(), 1 << 20));
      if (FCGX_PutStr(data.data(), chunk, FRequest.out) != chunk) return false;
      data.remove_prefix(static_cast<std::size_t>(chunk));
    }
    return true;
  }

 private:
  FCGX_Request& FRequest;
  bool FFailed = false;
};

/// Runs the handler; an exception it lets through is logged and counts as not served,
/// so that one bad request never ends a FastCGI process.
bool Answer(const TWlFastCGI::THandler& handler, TWlCGI& cgi) {
  try {
    return handler(cgi);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "request not answered: %s\n", e.what());
  } catch (...) {
    std::fputs("request not answered: unknown exception\n", stderr);
  }
  return false;
}

/// Reads what the handler left of the request body; true when the body has ended. A body
/// left unread past 64 KiB is not waited for here.
bool ReadToEnd(FCGX_Stream* in) {
  char buffer[4096];
  for (int chunks = 0; chunks < 16; ++chunks)
    if (FCGX_GetStr(buffer, sizeof buffer, in) <= 0) break;
  return FCGX_HasSeenEOF(in) == EOF && FCGX_GetError(in) == 0;
}

}  // namespace

bool TWlFastCGI::IsFastCGI() { return !FCGX_IsCGI(); }

int TWlFastCGI::Run(const THandler& handler, const TIdle& idle) {
  return IsFastCGI() ? RunLoop(handler, idle) : RunOnce(handler, idle);
}

int TWlFastCGI::RunOnce(const THandler& handler, const TIdle& idle) {
  bool served = false;
  {
    TWlCGI cgi;
    served = Answer(handler, cgi);
  }
  // Closing standard output tells the server the response is complete, before any idle work.
  std::fflush(stdout);
  std::fclose(stdout);
  if (idle) idle();
  return served ? 0 : 1;
}

int TWlFastCGI::RunLoop(const THandler& handler, const TIdle& idle) {
  std::signal(SIGPIPE, SIG_IGN);
  if (FCGX_Init() != 0) {
    std::fputs("FastCGI: cannot initialise libfcgi\n", stderr);
    return 1;
  }
  FCGX_Request request;
  if (FCGX_InitRequest(&request, 0, 0) != 0) {
    std::fputs("FastCGI: cannot set up a request\n", stderr);
    return 1;
  }
  while (FCGX_Accept_r(&request) >= 0) {
    {
      TFastCGIStreams streams(request);
      TWlCGI cgi;
      cgi.SetStreams(&streams);
      char** variables = request.envp;
      cgi.SetEnvironment([variables](const std::string& name) -> std::optional<std::string> {
        if (const char* value = FCGX_GetParam(name.c_str(), variables)) return std::string(value);
        return std::nullopt;
      });
      Answer(handler, cgi);
    }
    // A connection whose request has been read to its end is closed at once. Otherwise
    // libfcgi shuts it down and waits for the server to close its side, reading what still
    // comes so that unread data cannot reset the connection; the process would sit idle
    // through that wait while the server serves its other connections.
    if (ReadToEnd(request.in)) FCGX_Detach(&request);
    FCGX_Finish_r(&request);
    if (idle) idle();
  }
  FCGX_Free(&request, 1);
  return 0;
}

}  // namespace webloom
