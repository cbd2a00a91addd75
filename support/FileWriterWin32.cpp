#include "FileWriter.h"

#include <cerrno>
#include <string>

#include <windows.h>

#include "TemporaryFileWin32.h"
#include "WidePath.h"
#include "WinError.h"
#include "WinHandle.h"

// How a file is written, in order of preference:
//
// - A new file is written under a hidden temporary name beside the target
//   and moved to its name when complete; in no-replace mode the move fails
//   on any entry of that name.
// - An existing file is replaced in one step by ReplaceFileW (or a
//   replacing move), so a reader sees either the old or the new bytes; the
//   new file shows the old one's attributes.
// - Where a new file cannot stand for the old one, the file itself is
//   written in place: it has more than one hard link, or its folder does
//   not let a new file in. The full size is reserved first, so that a full
//   disk fails before any old byte is overwritten.
//
// A symbolic link is written through: the file it leads to gets the
// bytes; the link stays. A read-only file is never written: Windows denies
// that to every user.

namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

int32_t fail(int32_t result, DWORD error, std::error_code& reason)
{
    reason = ReasonFromWin32(error);
    return result;
}

int32_t failErrno(int32_t result, int error, std::error_code& reason)
{
    reason = ReasonFromErrno(error);
    return result;
}

// The folder of an absolute path, with its last separator.
std::wstring folderOf(const std::wstring& path)
{
    return path.substr(0, path.find_last_of(L"\\/") + 1);
}

// The path a link finally leads to, or 0 with path unchanged for a file
// that is no link; the Win32 error when the link leads nowhere.
DWORD followLinks(std::wstring& path)
{
    FileHandle file(::CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!file.valid())
        return ::GetLastError();
    const DWORD needed = ::GetFinalPathNameByHandleW(file.get(), nullptr, 0, FILE_NAME_NORMALIZED);
    if (needed == 0)
        return ::GetLastError();
    std::wstring resolved(needed, L'\0');
    const DWORD length = ::GetFinalPathNameByHandleW(file.get(), resolved.data(), needed, FILE_NAME_NORMALIZED);
    if (length == 0 || length >= needed)
        return ERROR_CANT_RESOLVE_FILENAME;
    resolved.resize(length);
    path = resolved;
    return 0;
}

// Writes the open file in place after reserving room for all of it.
int32_t writeInPlace(HANDLE file, ByteSource& content, std::error_code& reason)
{
    const size_t count = content.size();
    LARGE_INTEGER size;
    if (!::GetFileSizeEx(file, &size))
        return fail(WRITE_CANNOT_CREATE, ::GetLastError(), reason);
    if (static_cast<ULONGLONG>(size.QuadPart) < count) {
        FILE_ALLOCATION_INFO room{};
        room.AllocationSize.QuadPart = static_cast<LONGLONG>(count);
        if (!::SetFileInformationByHandle(file, FileAllocationInfo, &room, sizeof room))
            return fail(WRITE_SHORT, ::GetLastError(), reason);
    }
    LARGE_INTEGER at{};
    if (!::SetFilePointerEx(file, at, nullptr, FILE_BEGIN))
        return fail(WRITE_SHORT, ::GetLastError(), reason);
    if (const DWORD error = WriteAllFrom(file, content))
        return fail(WRITE_SHORT, error, reason);
    if (!::SetEndOfFile(file) || !::FlushFileBuffers(file))
        return fail(WRITE_SHORT, ::GetLastError(), reason);
    return WRITE_OK;
}

// Writes a complete new file beside target and gives it target's name.
// Sets denied when the folder lets no new file in.
int32_t writeAndPlace(const std::wstring& target, ByteSource& content, bool exists, DWORD attributes, bool noReplace,
                      bool& denied, std::error_code& reason)
{
    denied = false;
    TemporaryFile file;
    if (const DWORD error = file.create(folderOf(target))) {
        denied = exists && error == ERROR_ACCESS_DENIED;
        return fail(WRITE_CANNOT_CREATE, error, reason);
    }
    if (const DWORD error = file.write(content))
        return fail(WRITE_SHORT, error, reason);
    if (const DWORD error = file.takeAttributes(exists ? attributes : FILE_ATTRIBUTE_ARCHIVE))
        return fail(WRITE_CANNOT_CREATE, error, reason);
    const DWORD error = file.place(target, exists && !noReplace);
    if (error == 0)
        return WRITE_OK;
    // A folder, or a file that appeared meanwhile, is an entry too.
    if (noReplace && (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS
                      || ::GetFileAttributesW(target.c_str()) != INVALID_FILE_ATTRIBUTES))
        return fail(WRITE_EXISTS, ERROR_FILE_EXISTS, reason);
    if (!noReplace && !exists && (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS))
        return writeAndPlace(target, content, true, FILE_ATTRIBUTE_ARCHIVE, false, denied, reason);
    return fail(WRITE_CANNOT_CREATE, error, reason);
}

// The target of path as an absolute wide path: absolute, so that the
// temporary file goes into the target's folder also for "C:name", and
// prefixed, so that its longer name fits.
int32_t widenTarget(const char* path, std::wstring& target, std::error_code& reason)
{
    if (path == nullptr || *path == '\0')
        return failErrno(WRITE_CANNOT_CREATE, ENOENT, reason);
    if (!ToAbsoluteWidePath(path, target))
        return failErrno(WRITE_CANNOT_CREATE, EILSEQ, reason);
    if (target.back() == L'\\' || target.back() == L'/')
        return failErrno(WRITE_CANNOT_CREATE, EISDIR, reason);
    return WRITE_OK;
}

// Turns an existing target into the file its links lead to, with that
// file's attributes; refuses a folder and a read-only file.
int32_t followToFile(std::wstring& target, DWORD& attributes, std::error_code& reason)
{
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
        if (const DWORD error = followLinks(target))
            return fail(WRITE_CANNOT_CREATE, error, reason);
        attributes = ::GetFileAttributesW(target.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES)
            return fail(WRITE_CANNOT_CREATE, ::GetLastError(), reason);
    }
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return failErrno(WRITE_CANNOT_CREATE, EISDIR, reason);
    if ((attributes & FILE_ATTRIBUTE_READONLY) != 0)
        return fail(WRITE_CANNOT_CREATE, ERROR_ACCESS_DENIED, reason);
    return WRITE_OK;
}

// Replaces the existing file target, which has attributes: by a new file
// when one can stand for it, else in place.
int32_t replaceFile(const std::wstring& target, ByteSource& content, DWORD attributes, std::error_code& reason)
{
    // Opening for writing, without truncating, asks whether the file may
    // be written and changes nothing: a file this process may not write,
    // or that another program holds, stays as it is.
    FileHandle old(::CreateFileW(target.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!old.valid())
        return fail(WRITE_CANNOT_CREATE, ::GetLastError(), reason);
    BY_HANDLE_FILE_INFORMATION info;
    if (!::GetFileInformationByHandle(old.get(), &info))
        return fail(WRITE_CANNOT_CREATE, ::GetLastError(), reason);
    if (::GetFileType(old.get()) != FILE_TYPE_DISK)
        return failErrno(WRITE_CANNOT_CREATE, EINVAL, reason);
    if (info.nNumberOfLinks > 1)
        return writeInPlace(old.get(), content, reason);
    // The probe must not stand in the way of the replacement.
    old.reset();
    bool denied = false;
    const int32_t result = writeAndPlace(target, content, true, attributes, false, denied, reason);
    if (result != WRITE_OK && denied) {
        reason.clear(); // the refused new file is no failure of the write
        old.reset(::CreateFileW(target.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!old.valid())
            return fail(WRITE_CANNOT_CREATE, ::GetLastError(), reason);
        return writeInPlace(old.get(), content, reason);
    }
    return result;
}

} // namespace

int32_t WriteFileSafely(const char* path, ByteSource& content, WriteMode mode, std::error_code& reason)
{
    reason.clear();
    std::wstring target;
    if (const int32_t result = widenTarget(path, target, reason))
        return result;
    const bool noReplace = mode == WriteMode::NO_REPLACE;
    DWORD attributes = ::GetFileAttributesW(target.c_str());
    const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    if (!exists) {
        const DWORD error = ::GetLastError();
        if (error != ERROR_FILE_NOT_FOUND)
            return fail(WRITE_CANNOT_CREATE, error, reason);
    }
    if (noReplace || !exists) {
        bool denied = false;
        return writeAndPlace(target, content, false, 0, noReplace, denied, reason);
    }
    if (const int32_t result = followToFile(target, attributes, reason))
        return result;
    return replaceFile(target, content, attributes, reason);
}

bool CanCreateFilesIn(const char* folder, std::error_code& reason)
{
    reason.clear();
    if (folder == nullptr || *folder == '\0')
        return failErrno(false, ENOENT, reason);
    std::wstring wide;
    if (!ToAbsoluteWidePath(folder, wide))
        return failErrno(false, EILSEQ, reason);
    const DWORD attributes = ::GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return fail(false, ::GetLastError(), reason);
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
        return failErrno(false, ENOTDIR, reason);
    // Who may add files is a matter of the folder's access list: making
    // one, which goes again at once, asks exactly that.
    if (wide.back() != L'\\')
        wide += L'\\';
    TemporaryFile probe;
    if (const DWORD error = probe.create(wide))
        return fail(false, error, reason);
    return true;
}
