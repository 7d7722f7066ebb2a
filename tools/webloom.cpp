// webloom: the command that renders, formats, checks, previews and designs stored forms and
// shows the package's palette.
//
// Each subcommand is its own unit (WlRenderCommand, WlFormatCommand, WlCheckCommand,
// WlPaletteCommand, WlPreviewCommand, WlDesignCommand); WlCommandLine parses, dispatches and
// reports. A new command is one more Add here.
#include <memory>

#include "WlCheckCommand.h"
#include "WlCommandLine.h"
#include "WlDesignCommand.h"
#include "WlFormatCommand.h"
#include "WlPaletteCommand.h"
#include "WlPreviewCommand.h"
#include "WlRenderCommand.h"
#include "webloom/vcl/Files.h"

int main(int argc, char** argv) {
  using namespace webloom;
  // A file written with -o leaves no temporary behind when a signal or the file-size
  // limit ends the write (the design command sets its own SIGINT and SIGTERM handlers).
  vcl::RemoveTemporaryOnSignals();
  TWlCommandLine commandLine("webloom", WL_VERSION);
  commandLine.Add(std::make_unique<TWlRenderCommand>());
  commandLine.Add(std::make_unique<TWlFormatCommand>());
  commandLine.Add(std::make_unique<TWlCheckCommand>());
  commandLine.Add(std::make_unique<TWlPaletteCommand>());
  commandLine.Add(std::make_unique<TWlPreviewCommand>());
  commandLine.Add(std::make_unique<TWlDesignCommand>());
  return commandLine.Run(argc, argv);
}
