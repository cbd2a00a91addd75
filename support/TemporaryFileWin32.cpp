#include "TemporaryFileWin32.h"

namespace {

// ReplaceFileW, where it fails, may have moved the old file away already;
// then the new bytes are the only copy left.
bool targetGone(const std::wstring& target)
{
    return ::GetFileAttributesW(target.c_str()) == INVALID_FILE_ATTRIBUTES
        && ::GetLastError() == ERROR_FILE_NOT_FOUND;
}

} // namespace

TemporaryFile::~TemporaryFile()
{
    if (name_.empty())
        return;
    // A marked file goes with its handle; any other is removed by name.
    const bool goesByItself = file_.valid() && marked_;
    file_.reset();
    if (!goesByItself)
        ::DeleteFileW(name_.c_str());
}

DWORD TemporaryFile::create(const std::wstring& folder)
{
    static const wchar_t kLetters[] = L"abcdefghijklmnopqrstuvwxyz0123456789";
    constexpr size_t kLetterCount = sizeof kLetters / sizeof kLetters[0] - 1;
    unsigned long long seed = ::GetCurrentProcessId() * 2654435761ULL ^ ::GetTickCount64()
        ^ reinterpret_cast<uintptr_t>(this);
    DWORD error = ERROR_FILE_EXISTS;
    for (int attempt = 0; attempt < 100 && error == ERROR_FILE_EXISTS; ++attempt) {
        std::wstring name = folder + L".kuvro-";
        for (int i = 0; i < 8; ++i) {
            seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
            name += kLetters[(seed >> 33) % kLetterCount];
        }
        name += L".tmp";
        file_.reset(::CreateFileW(name.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_HIDDEN, nullptr));
        if (file_.valid()) {
            name_ = name;
            // Without the mark (a file system that takes none) the
            // destructor still removes the file on every other road.
            marked_ = setDeletion(true) == 0;
            return 0;
        }
        error = ::GetLastError();
        if (error == ERROR_ALREADY_EXISTS)
            error = ERROR_FILE_EXISTS;
    }
    return error;
}

DWORD WriteAllFrom(HANDLE file, ByteSource& content)
{
    const size_t size = content.size();
    for (size_t offset = 0; offset < size;) {
        size_t count = 0;
        const uint8_t* bytes = content.piece(offset, count);
        if (bytes == nullptr)
            return ERROR_READ_FAULT;
        offset += count;
        while (count > 0) {
            const DWORD chunk = count > (DWORD{1} << 30) ? (DWORD{1} << 30) : static_cast<DWORD>(count);
            DWORD written = 0;
            if (!::WriteFile(file, bytes, chunk, &written, nullptr))
                return ::GetLastError();
            if (written == 0)
                return ERROR_HANDLE_DISK_FULL;
            bytes += written;
            count -= written;
        }
    }
    return 0;
}

DWORD TemporaryFile::takeAttributes(DWORD attributes)
{
    constexpr DWORD kShown = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE
        | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    FILE_BASIC_INFO basic{}; // times of 0 stay as they are
    basic.FileAttributes = (attributes & kShown) != 0 ? (attributes & kShown) : FILE_ATTRIBUTE_NORMAL;
    if (!::SetFileInformationByHandle(file_.get(), FileBasicInfo, &basic, sizeof basic))
        return ::GetLastError();
    return 0;
}

DWORD TemporaryFile::setDeletion(bool remove)
{
    FILE_DISPOSITION_INFO disposition{};
    disposition.DeleteFile = remove;
    if (!::SetFileInformationByHandle(file_.get(), FileDispositionInfo, &disposition, sizeof disposition))
        return ::GetLastError();
    return 0;
}

DWORD TemporaryFile::close()
{
    if (!::FlushFileBuffers(file_.get()))
        return ::GetLastError();
    if (marked_) {
        if (const DWORD error = setDeletion(false))
            return error;
        marked_ = false;
    }
    if (!::CloseHandle(file_.release()))
        return ::GetLastError();
    return 0;
}

DWORD TemporaryFile::place(const std::wstring& target, bool replace)
{
    if (const DWORD error = close())
        return error;
    const wchar_t* name = name_.c_str();
    if (!replace) {
        // Without MOVEFILE_REPLACE_EXISTING the move fails on any entry
        // of that name: the system decides, at the moment of the move.
        if (!::MoveFileExW(name, target.c_str(), MOVEFILE_WRITE_THROUGH))
            return ::GetLastError();
        name_.clear();
        return 0;
    }
    // ReplaceFileW keeps what belongs to the file rather than to its bytes
    // (security, creation time, other streams); where it cannot, a plain
    // replacing move still swaps old bytes for new in one step.
    if (::ReplaceFileW(target.c_str(), name, nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS | REPLACEFILE_IGNORE_ACL_ERRORS,
                       nullptr, nullptr)
        || ::MoveFileExW(name, target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        name_.clear();
        return 0;
    }
    const DWORD error = ::GetLastError();
    if (targetGone(target))
        name_.clear(); // keep the only copy, under its temporary name
    return error;
}
