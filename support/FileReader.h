#ifndef KUVRO_SUPPORT_FILEREADER_H
#define KUVRO_SUPPORT_FILEREADER_H

// A regular file open for reading parts of it at any offset: a large file
// is read a piece at a time into a buffer that is used again, instead of
// whole into fresh memory of its size. Nothing is mapped, so a file that
// another program cuts short meanwhile gives a failed read, never a signal.

#include <cstddef>
#include <cstdint>
#include <system_error>

class FileReader {
public:
    FileReader() = default;
    ~FileReader();
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;

    // Opens the file at path. false, with the system's reason, when it
    // cannot be opened or is not a regular file (std::errc::is_a_directory
    // for a folder, std::errc::invalid_argument for anything else).
    bool Open(const char* path, std::error_code& reason);

    // Its size when it was opened.
    uint64_t size() const { return size_; }

    // The system's handle of the open file (a descriptor, or a HANDLE), for
    // mapping it; it stays this object's.
    intptr_t handle() const { return handle_; }

    // Reads count bytes at offset into buffer. false, with the reason, when
    // they cannot all be read (std::errc::io_error when the file ends
    // first: it has become shorter).
    bool ReadAt(uint64_t offset, void* buffer, size_t count, std::error_code& reason) const;

private:
    void close();

    intptr_t handle_ = -1; // the system's: a descriptor, or a HANDLE
    uint64_t size_ = 0;
};

#endif
