#ifndef KUVRO_CONVERT_CONTAINER_H
#define KUVRO_CONVERT_CONTAINER_H

#include <memory>
#include <string>
#include <vector>

#include "FileReader.h"
#include "MappedFile.h"
#include "ScanData.h"
#include "TimScan.h"

// A FILE given with --scan: mapped, read as a raw CD image when it is one,
// and searched for TIMs, a plain file through reads of the open file into
// a small buffer. Its data stays readable, from any thread, for as long as
// the object lives.
class Container {
public:
    Container() = default;
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    // false with a reason for the user when the file cannot be read.
    bool Open(const char* path, std::string& reason) { return OpenFile(path, reason) && Index(reason); }

    // Open in two steps: the file is opened for reading (reader() is then
    // ready), and later mapped and read as a raw CD image or as it is.
    bool OpenFile(const char* path, std::string& reason);
    bool Index(std::string& reason);

    // Every consistent TIM in the data, in order of offset.
    std::vector<FoundTim> Scan() const;

    const ScanData& data() const { return *data_; }

    // Whether the data is the user data of a raw CD image's sectors.
    bool IsCdImage() const { return cd_; }
    // The file, open for reading its raw bytes.
    const FileReader& reader() const { return reader_; }

    // Lets the mapping go, data() with it; reader() stays. Windows does not
    // let a file with a mapping be replaced.
    void Unmap();

private:
    FileReader reader_;
    std::unique_ptr<MappedFile> file_ = std::make_unique<MappedFile>();
    std::unique_ptr<ScanData> data_;
    bool cd_ = false;
};

// The message for a file that MappedFile could not open.
std::string ReadFailure(const std::error_code& reason);

#endif
