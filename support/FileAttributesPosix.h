#ifndef KUVRO_SUPPORT_FILEATTRIBUTESPOSIX_H
#define KUVRO_SUPPORT_FILEATTRIBUTESPOSIX_H

#include <sys/stat.h>

// Gives the new file open as to the owner, group, mode and extended
// attributes (POSIX ACLs included) of the file open as from, whose status
// is old; attributes that the new file got and the old one lacks go. Any
// of them that cannot be given, also for lack of privilege, gives false
// with errno set: the new file would then not stand for the old one.
bool CopyFileAttributes(int from, const struct stat& old, int to);

#endif
