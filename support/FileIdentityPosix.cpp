/*
 * Takes the device and inode from stat, which follows links, as the file's identity.
 */
#include "FileIdentity.h"

#include <sys/stat.h>

bool IdentifyFile(const char* path, FileIdentity& identity)
{
    struct stat st;
    if (path == nullptr || ::stat(path, &st) != 0)
        return false;
    identity.device = static_cast<uint64_t>(st.st_dev);
    identity.number = static_cast<uint64_t>(st.st_ino);
    return true;
}
