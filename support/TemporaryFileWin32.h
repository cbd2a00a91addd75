#ifndef KUVRO_SUPPORT_TEMPORARYFILEWIN32_H
#define KUVRO_SUPPORT_TEMPORARYFILEWIN32_H

// Windows only: the file the writer fills before it takes the target's
// name. It is created hidden beside the target and marked for deletion at
// once, so whatever ends the process (Ctrl+C, TerminateProcess, a crash)
// takes it away with its handle; the mark comes off only just before it
// is placed.

#include <cstddef>
#include <cstdint>
#include <string>

#include <windows.h>

#include "FileWriter.h"
#include "WinHandle.h"

// Writes the whole content at the file pointer of file, piece after piece.
// 0 or the Win32 error code of the failure.
DWORD WriteAllFrom(HANDLE file, ByteSource& content);

class TemporaryFile {
public:
    TemporaryFile() = default;
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    // Each returns 0 or the Win32 error code of the failure.

    // A new, empty file with a unique name in folder (which ends with its
    // separator).
    DWORD create(const std::wstring& folder);
    DWORD write(ByteSource& content) { return WriteAllFrom(file_.get(), content); }
    DWORD write(const uint8_t* bytes, size_t count)
    {
        MemoryBytes content(bytes, count);
        return write(content);
    }
    // The attributes the finished file shows (hidden, system, archive, not
    // indexed), taken from the file it replaces or those of a new file.
    DWORD takeAttributes(DWORD attributes);
    // Flushes the bytes to the disk, takes the deletion mark off and
    // places the file at target: replacing what is there, or only if
    // nothing is (then ERROR_ALREADY_EXISTS).
    DWORD place(const std::wstring& target, bool replace);

private:
    DWORD setDeletion(bool remove);
    DWORD close();

    FileHandle file_;
    std::wstring name_; // empty once placed
    bool marked_ = false;
};

#endif
