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

class PatchedFile;

// The content of a file to write, made piece by piece as the writer asks
// for it: a large file need not be built whole in memory first. The writer
// asks for the pieces in order from offset 0, and may start over from 0
// (when it has to try another way of placing the file).
class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Bytes in the whole content.
    virtual size_t size() const = 0;
    // The bytes from offset on (offset below size()): sets count to how
    // many, at least 1 and at most size() - offset. They stay valid until
    // the next call. nullptr when they cannot be made: the write then
    // fails as WRITE_SHORT with an input/output error.
    virtual const uint8_t* piece(size_t offset, size_t& count) = 0;
    // Content that is another open file's bytes with some ranges replaced
    // says so here, so that a writer may have the system copy the rest.
    virtual const PatchedFile* patchedFile() const { return nullptr; }
};

// Bytes already in memory, handed out whole.
class MemoryBytes final : public ByteSource {
public:
    MemoryBytes(const void* bytes, size_t count) : bytes_(static_cast<const uint8_t*>(bytes)), count_(count) {}
    size_t size() const override { return count_; }
    const uint8_t* piece(size_t offset, size_t& count) override
    {
        count = count_ - offset;
        return bytes_ + offset;
    }

private:
    const uint8_t* bytes_;
    size_t count_;
};

// Writes content as the whole content of path. On failure, reason holds
// the system's cause (compare with std::errc, print with message()) and
// nothing at path has changed.
int32_t WriteFileSafely(const char* path, ByteSource& content, WriteMode mode, std::error_code& reason);

// Writes count bytes from buffer as the whole content of path, as above.
inline int32_t WriteFileSafely(const char* path, const void* buffer, size_t count, WriteMode mode,
                               std::error_code& reason)
{
    MemoryBytes content(buffer, count);
    return WriteFileSafely(path, content, mode, reason);
}

// Whether new files can be made in folder; false with the reason (no such
// folder, not a folder, permission denied, read-only file system, ...).
bool CanCreateFilesIn(const char* folder, std::error_code& reason);

#endif
