// Files: reading a file whole, and replacing a file whole or not at all.
//
// A regular file (or a name that does not exist yet) is replaced by writing a new file
// beside it and renaming that over it: a reader never sees a half-written file, a failed
// write leaves the old content, and a symbolic link at the name is replaced rather than
// followed, so a link planted there cannot redirect the write to another file. Devices,
// pipes and the process's own standard output (/dev/stdout, /dev/null, a FIFO) cannot be
// replaced and are written in place. Every program that writes a file the user named (the
// command's -o, the designer's save, the palette's bitmaps) writes it through ReplaceFile.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace vcl {

/// The whole content of a file; EInOutError when it cannot be read or holds more than
/// maxBytes bytes (it stops reading there).
std::string ReadFileBytes(const std::string& path, size_t maxBytes = SIZE_MAX);

/// Replaces the file at path with bytes; EInOutError naming the path and the reason.
void ReplaceFile(const std::string& path, const std::string& bytes);

}  // namespace vcl
