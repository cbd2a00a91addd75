#ifndef KUVRO_SUPPORT_FILEWRITER_H
#define KUVRO_SUPPORT_FILEWRITER_H

// The one writer of whole files for the viewer's save and the converter.
// The bytes go to a file that has no name, or a hidden temporary one,
// until they are all written; only then does the result take the target's
// name. An existing file is never left half-written, and no temporary file
// outlives the process.

#include <cstddef>
#include <cstdint>
#include <system_error>

// Result codes of the writers. WriteFileBytes gives 0, 1 or 3 only.
enum : int32_t {
    WRITE_OK = 0,
    WRITE_CANNOT_CREATE = 1, // cannot be created, replaced or written
    WRITE_EXISTS = 2,        // WriteMode::NO_REPLACE found an entry there
    WRITE_SHORT = 3,         // fewer bytes were written than asked
};

enum class WriteMode {
    // An existing file gets the new bytes and keeps what makes it itself:
    // its links, mode, owner, group and extended attributes.
    REPLACE,
    // The file appears only if no entry of that name exists at the moment
    // it is placed; the system decides this atomically.
    NO_REPLACE,
};

// Writes count bytes from buffer as the whole content of path. On failure,
// reason holds the system's cause (compare with std::errc, print with
// message()) and nothing at path has changed.
int32_t WriteFileSafely(const char* path, const void* buffer, size_t count, WriteMode mode,
                        std::error_code& reason);

// Whether new files can be made in folder; false with the reason (no such
// folder, not a folder, permission denied, read-only file system, ...).
bool CanCreateFilesIn(const char* folder, std::error_code& reason);

#endif
