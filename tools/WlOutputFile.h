// WlOutputFile: writes a command's output whole or not at all.
//
// Output files are replaced whole (vcl::ReplaceFile: written beside, then renamed); standard
// output is written and flushed with its faults reported.
#pragma once

#include <string>

namespace webloom {

/// Writes bytes to standard output, flushing it when flush is set; TWlFailure when the
/// write or the flush fails.
void WlWriteStandardOutput(const std::string& bytes, bool flush = true);

}  // namespace webloom
