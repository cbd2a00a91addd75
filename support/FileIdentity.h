#ifndef KUVRO_SUPPORT_FILEIDENTITY_H
#define KUVRO_SUPPORT_FILEIDENTITY_H

#include <cstdint>

// What makes a file itself, whatever name leads to it: the device it is
// on and its number there (the inode; on Windows the volume serial number
// and the file index). Two names lead to one file when these are equal.
struct FileIdentity {
    uint64_t device = 0;
    uint64_t number = 0;

    bool operator==(const FileIdentity& other) const
    {
        return device == other.device && number == other.number;
    }
    bool operator!=(const FileIdentity& other) const { return !(*this == other); }
};

// The identity of the file or folder that path leads to, links followed;
// false when it leads to none.
bool IdentifyFile(const char* path, FileIdentity& identity);

#endif
