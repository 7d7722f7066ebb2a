// WlDesignCommand: `webloom design` serves the visual designer of a stored form.
#include "WlDesignCommand.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <atomic>
#include <chrono>
#include <thread>

#include "WlOutputFile.h"
#include "designer/WlDesignServer.h"

namespace webloom {

namespace {

int PortNumber(const std::string& text) {
  int port = 0;
  for (const char c : text) {
    if (c < '0' || c > '9' || port > 65535)
      throw TWlUsageError{"--port expects a number from 0 to 65535, found '" + text + "'"};
    port = port * 10 + (c - '0');
  }
  if (port > 65535)
    throw TWlUsageError{"--port expects a number from 0 to 65535, found '" + text + "'"};
  return port;
}

}  // namespace

std::string TWlDesignCommand::Summary() const {
  return "Serves the visual designer of the form on 127.0.0.1 and prints the address to open in "
         "a browser, with the run's token; a missing FORM starts an empty form that saving "
         "creates. Ends on SIGINT or SIGTERM, writing unsaved changes to FORM.unsaved.";
}

void TWlDesignCommand::Define(CLI::App& command) {
  AddArgument(command, "FORM", FForms, "the stored form (.wlf), created by the first save",
              TWlValueKind::Form);
  AddValueOption(command, "--port", "N", FPort, "the port to listen on (default 0: a free one)",
                 TWlValueKind::Word);
}

int TWlDesignCommand::Run() {
  if (FForms.empty()) throw TWlUsageError{"missing FORM for design"};
  if (FForms.size() > 1)
    throw TWlUsageError{"more than one form given ('" + FForms[0] + "' and '" + FForms[1] + "')"};
  const int port = FPort ? PortNumber(*FPort) : 0;

  TWlDesignApi api(FForms.front());
  TWlDesignServer server(api, WlRandomToken());
  server.Bind(port);

  // The signals that end the run are taken by this thread alone, with sigwait; the
  // server's threads, started after this, inherit the mask.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  std::atomic<bool> served = false;
  std::thread serving([&server, &served] {
    server.Serve();
    served = true;
    ::kill(::getpid(), SIGTERM);  // the server stopped on its own: end the wait too
  });
  std::string greeting = "Designer at " + server.Address() + "\n";
  if (api.OffersUnsaved())
    greeting += "Unsaved changes of an earlier run are in " + api.UnsavedPath() +
                "; the page offers to restore them\n";
  WlWriteStandardOutput(greeting);
  int received = 0;
  sigwait(&signals, &received);
  // A signal may come before the server has started to listen: ask until it has ended.
  while (!served) {
    server.Stop();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  serving.join();
  // No request runs any more: the form is this thread's alone.
  if (api.WriteUnsaved())
    WlWriteStandardOutput("Unsaved changes written to " + api.UnsavedPath() +
                          "; the next design of " + api.Path() + " offers to restore them\n");
  return 0;
}

}  // namespace webloom
