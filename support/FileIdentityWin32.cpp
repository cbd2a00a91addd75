/*
 * Opens the path for attributes only and takes the volume serial number and the 64-bit file index
 * as the identity.
 */
#include "FileIdentity.h"

#include <string>

#include <windows.h>

#include "WidePath.h"
#include "WinHandle.h"

bool IdentifyFile(const char* path, FileIdentity& identity)
{
    std::wstring wide;
    if (!ToWidePath(path, wide))
        return false;
    // Backup semantics open folders too; links are followed.
    FileHandle file(::CreateFileW(wide.c_str(), FILE_READ_ATTRIBUTES,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    BY_HANDLE_FILE_INFORMATION info;
    if (!file.valid() || !::GetFileInformationByHandle(file.get(), &info))
        return false;
    identity.device = info.dwVolumeSerialNumber;
    // The index arrives as two 32-bit halves joined by shifting the high one up 32 bits: high 1
    // and low 2 give 4294967298.
    identity.number = uint64_t{info.nFileIndexHigh} << 32 | info.nFileIndexLow;
    return true;
}
