#ifndef KUVRO_SUPPORT_TEMPORARYFILEPOSIX_H
#define KUVRO_SUPPORT_TEMPORARYFILEPOSIX_H

// A new file in a folder that takes its final name only once it is
// complete. Where the file system allows, it has no name at all until
// then (O_TMPFILE), so nothing of it can be left behind; elsewhere it is a
// hidden ".kuvro-XXXXXXXX.tmp" that the signal handler of
// WriteCleanupPosix.h removes.

#include <cstddef>
#include <cstdint>

#include <sys/types.h>

#include "FileWriter.h"

// Writes count bytes into fd from offset at on. 0 or an errno.
int WriteAllAt(int fd, const uint8_t* bytes, size_t count, off_t at);

// Writes the whole content into fd from offset 0 on. 0 or an errno. With
// startWriteback, each piece is handed to the disk as soon as it is in the
// page cache, so that the disk works while the next piece is made.
int WriteAllFrom(int fd, ByteSource& content, bool startWriteback = false);

class TemporaryFile {
public:
    TemporaryFile() = default;
    // Removes the file unless it was placed.
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    // Creates the file in the folder open as folderFd (which must outlive
    // this object) with the given mode, less the umask; a named one unless
    // unnamed is allowed. 0 or an errno.
    int create(int folderFd, mode_t mode, bool unnamed = true);
    bool unnamed() const { return fd_ >= 0 && name_[0] == '\0'; }
    int fd() const { return fd_; }
    // Writes the whole content of the file, handing it to the disk as it
    // goes: it is bound to be placed, and written out, anyway. 0 or an errno.
    int write(ByteSource& content) { return WriteAllFrom(fd_, content, true); }
    // Gives the complete file the name leaf in the folder: never over an
    // existing entry when noReplace, else replacing whatever is there in
    // one step. 0 or an errno (EEXIST: noReplace found an entry; ENOTSUP:
    // an unnamed file cannot be linked here, write a named one instead).
    int place(const char* leaf, bool noReplace);

private:
    int placeUnnamed(const char* leaf, bool noReplace);
    int placeNamed(const char* leaf, bool noReplace);
    void discard();

    int fd_ = -1;
    int folderFd_ = -1;
    char name_[32] = {}; // empty for an unnamed file
    int slot_ = -1;      // where the handler finds name_
    bool placed_ = false;
};

// A seam for the tests: false makes every temporary file a named one, so
// that the named road is tested on file systems that have unnamed files
// too. True (the default) lets the writer use unnamed files where it can.
void AllowUnnamedTemporaries(bool allowed);

#endif
