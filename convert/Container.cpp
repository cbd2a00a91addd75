/*
 * Container opens a FILE in two steps that must run in order: OpenFile opens it through reader_,
 * then Index maps it through file_, notes whether it looks like a raw CD image and builds data_
 * over the mapping. data_ gets callbacks that release mapped ranges and read through reader_. Scan
 * and data() dereference data_, so they need a successful Index and no Unmap since.
 */
#include "Container.h"

#include "CdImage.h"

bool Container::OpenFile(const char* path, std::string& reason)
{
    std::error_code error;
    if (!reader_.Open(path, error)) {
        reason = ReadFailure(error);
        return false;
    }
    return true;
}

bool Container::Index(std::string& reason)
{
    std::error_code error;
    if (!file_->Open(reader_, error)) {
        reason = ReadFailure(error);
        return false;
    }
    file_->ExpectSequentialReading();
    cd_ = LooksLikeCdImage(file_->data(), file_->size());
    const MappedFile& file = *file_;
    const FileReader& reader = reader_;
    data_ = MakeScanData(RawBytes{file.data(), file.size(),
                                  [&file](uint64_t offset, uint64_t length) { file.Release(offset, length); },
                                  [&reader](uint64_t offset, uint8_t* out, size_t count) {
                                      // A read failure's reason is dropped; only ReadAt's result
                                      // goes back to the scan.
                                      std::error_code ignored;
                                      return reader.ReadAt(offset, out, count, ignored);
                                  }});
    return true;
}

void Container::Unmap()
{
    // data_ goes before file_, whose mapping its bytes point into.
    data_.reset();
    file_.reset();
}

std::vector<FoundTim> Container::Scan() const
{
    return FindTims(*data_);
}

std::string ReadFailure(const std::error_code& reason)
{
    // Here invalid_argument stands for a path that is no regular file.
    if (reason == std::errc::invalid_argument)
        return "cannot be read: not a regular file";
    return "cannot be read: " + reason.message();
}
