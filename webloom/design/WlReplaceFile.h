// WlReplaceFile: replaces a file whole or not at all.
//
// A regular file (or a name that does not exist yet) is written as a new file beside it
// and renamed over it: a reader never sees a half-written file, a failed write leaves the
// old content, and a symbolic link at the name is replaced rather than followed, so a
// link planted there cannot redirect the write to another file. Devices, pipes and the
// process's own standard output (/dev/stdout, /dev/null, a FIFO) cannot be replaced and
// are written in place.
#pragma once

#include <string>

namespace webloom {

/// Replaces the file at path with bytes; vcl::EInOutError naming the path and the reason.
void WlReplaceFile(const std::string& path, const std::string& bytes);

}  // namespace webloom
