#ifndef KUVRO_TESTS_GUI_WIN32_READONLYFILE_H
#define KUVRO_TESTS_GUI_WIN32_READONLYFILE_H

// A file this program cannot replace while the object lives: read-only.

#include <string>

#include "WinApi.h"  // the platform's names before the system's headers
#include "WindowDriver.h"

class ReadOnlyFile {
public:
    explicit ReadOnlyFile(const std::string& path) : path_(driver::Wide(path))
    {
        ok_ = SetFileAttributesW(path_.c_str(), FILE_ATTRIBUTE_READONLY) != FALSE;
    }
    ~ReadOnlyFile() { SetFileAttributesW(path_.c_str(), FILE_ATTRIBUTE_NORMAL); }
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;
    bool ok() const { return ok_; }

private:
    std::wstring path_;
    bool ok_;
};

#endif
