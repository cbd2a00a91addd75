/*
 * Maps an input file for sequential reading and wraps its bytes for FindTims, letting the scanner
 * release ranges it has finished with. Scan searches those bytes.
 */
#include "Container.h"

bool Container::Open(const char* path, std::string& reason)
{
    std::error_code error;
    if (!file_.Open(path, error)) {
        reason = ReadFailure(error);
        return false;
    }
    file_.ExpectSequentialReading();
    const MappedFile& file = file_;
    // The lambda refers to the member file_, so it is valid as long as the Container lives.
    data_ = MakeScanData(RawBytes{file.data(), file.size(),
                                  [&file](uint64_t offset, uint64_t length) { file.Release(offset, length); }});
    return true;
}

std::vector<FoundTim> Container::Scan() const
{
    return FindTims(*data_);
}

std::string ReadFailure(const std::error_code& reason)
{
    // This error code is reported to the user as "not a regular file".
    if (reason == std::errc::invalid_argument)
        return "cannot be read: not a regular file";
    return "cannot be read: " + reason.message();
}
