#ifndef KUVRO_PLATFORM_QT_URILIST_H
#define KUVRO_PLATFORM_QT_URILIST_H

// The local files named by a text/uri-list (RFC 2483), as the file
// system's bytes: the percent-encoding is undone byte by byte, so a name
// that is not valid UTF-8 keeps its bytes.

#include <string>
#include <vector>

#include <QByteArray>

// Lines that are comments, other schemes, files on other hosts, or names
// holding a zero byte are left out. A trailing '/' is cut (not from "/").
std::vector<std::string> LocalFilesOfUriList(const QByteArray& list);

#endif
