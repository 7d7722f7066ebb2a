// WlBashCompletion: bash's completion of the webloom command, made from its declarations.
//
// Completes the command word, each command's options, the forms (.wlf files, and folders
// to reach them) where a command takes one, and a file or folder after an option whose
// value names one. Made from the same declarations as --help; the build writes it with
// `webloom --completion bash` and installs it where bash-completion loads it on demand.
#pragma once

#include <string>

namespace webloom {

class TWlCommandLine;

/// The completion script for bash; every command's options must have been declared.
std::string WlBashCompletion(const TWlCommandLine& commandLine);

}  // namespace webloom
