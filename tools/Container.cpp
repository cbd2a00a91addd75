#include "Container.h"

bool Container::Open(const char* path, std::string& reason)
{
    std::error_code error;
    if (!file_.Open(path, error)) {
        reason = "cannot be read (" + error.message() + ")";
        return false;
    }
    file_.ExpectSequentialReading();
    const MappedFile& file = file_;
    data_ = MakeScanData(RawBytes{file.data(), file.size(),
                                  [&file](uint64_t offset, uint64_t length) { file.Release(offset, length); }});
    return true;
}

std::vector<FoundTim> Container::Scan() const
{
    std::vector<FoundTim> found;
    ScanForTims(*data_, [&found](const FoundTim& tim) {
        found.push_back(tim);
        return true;
    });
    return found;
}
