#ifndef KUVRO_SUPPORT_MAPPEDFILE_H
#define KUVRO_SUPPORT_MAPPEDFILE_H

#include <cstdint>
#include <system_error>

class FileReader;

// A regular file's bytes mapped read-only into the address space, so that
// a file of any size is read without a buffer of its size: the system
// brings pages in as they are read and may drop them again.
class MappedFile {
public:
    MappedFile() = default;
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    // Maps the file at path, in place of any file mapped before. false, with
    // the system's reason, when it cannot be opened or mapped, or when it is
    // not a regular file (std::errc::is_a_directory for a folder,
    // std::errc::invalid_argument for anything else); the object then holds
    // no file.
    bool Open(const char* path, std::error_code& reason);

    // The same for a file already open; file may be closed afterwards.
    bool Open(const FileReader& file, std::error_code& reason);

    // The bytes; nullptr for an empty file.
    const uint8_t* data() const { return data_; }
    uint64_t size() const { return size_; }

    // Tells the system the bytes are read front to back.
    void ExpectSequentialReading() const;

    // Lets the system take back the memory of [offset, offset + length)
    // (rounded inwards to whole pages). The bytes stay readable: they are
    // brought in again if read again.
    void Release(uint64_t offset, uint64_t length) const;

private:
    void close();

    const uint8_t* data_ = nullptr;
    uint64_t size_ = 0;
};

#endif
