// WlOutputFile: writes a command's output whole or not at all.
#include "WlOutputFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "WlCommand.h"

namespace webloom {

void WlWriteStandardOutput(const std::string& bytes, bool flush) {
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size();
  if (!written || (flush && std::fflush(stdout) != 0))
    throw TWlFailure{std::string("cannot write standard output: ") + std::strerror(errno)};
}

}  // namespace webloom
