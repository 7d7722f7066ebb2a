// Files: reading a file whole, and replacing a file whole or not at all.
//
// A regular file (or a name that does not exist yet) is replaced by writing a new file
// beside it and renaming that over it: a reader never sees a half-written file, a failed
// write leaves the old content, and a symbolic link at the name is replaced rather than
// followed, so a link planted there cannot redirect the write to another file. Devices,
// pipes and the process's own standard output (/dev/stdout, /dev/null, a FIFO) cannot be
// replaced and are written in place. Every program that writes a file the user named (the
// command's -o, the designer's save, the palette's bitmaps) writes it through ReplaceFile.
//
// The new file is hidden (".NAME.XXXXXX" beside NAME) and lives only while it is written:
// a failed write removes it. A command that may be ended by a signal while it writes calls
// RemoveTemporaryOnSignals once, so that SIGTERM, SIGINT and SIGHUP remove it too, and a
// write past the file-size limit (RLIMIT_FSIZE) fails with EFBIG instead of ending the
// process through SIGXFSZ.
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

/// For a program that writes with ReplaceFile from one thread at a time: from now on
/// SIGTERM, SIGINT and SIGHUP remove the temporary file of a replacement under way (its
/// path is kept in a static buffer, the handler only unlinks it) and then end the process
/// by the same signal, with its default action; a signal ignored when this is called stays
/// ignored. SIGXFSZ is ignored: a write past the file-size limit fails with EFBIG, and the
/// temporary is removed as after any failed write. The old file stays whole either way.
void RemoveTemporaryOnSignals();

/// For tests: called with the temporary's path once it is created, before it is written
/// (nullptr: none). A test raises a signal there to end the process in the middle of a
/// replacement.
void SetReplaceFileTestHook(void (*hook)(const char* temporary));

}  // namespace vcl
