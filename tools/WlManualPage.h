// WlManualPage: the webloom(1) manual page, made from the command line's declarations.
//
// The synopsis, the commands with their summaries and options, and the exit statuses come
// from the same declarations as --help, so the page cannot drift from the program. The
// build writes it with `webloom --man`; `cmake --install` and the package install it.
#pragma once

#include <string>

namespace webloom {

class TWlCommandLine;

/// The manual page in man(7) markup; every command's options must have been declared.
std::string WlManualPage(const TWlCommandLine& commandLine);

}  // namespace webloom
