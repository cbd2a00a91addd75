/*
 * Picks the local file names out of a text/uri-list. Each line is trimmed and kept only if it is a
 * file: URI (the scheme in any case) on this host with an absolute path. It is then
 * percent-decoded and stripped of trailing slashes.
 */
#include "UriList.h"

#include <QList>
#include <QString>
#include <QSysInfo>

namespace {

// The value 0 to 15 of one hex digit in either case, or -1 for any other character.
int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// "%XY" becomes the byte XY; a '%' without two hex digits stays as it is.
std::string percentDecoded(const QByteArray& text)
{
    std::string bytes;
    bytes.reserve(static_cast<size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Both digits must exist, so a '%' among the last two bytes is copied as it is.
        if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
            bytes.push_back(static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2])));
            i += 2;
        } else {
            bytes.push_back(text[i]);
        }
    }
    return bytes;
}

bool isThisHost(const QByteArray& host)
{
    return host.isEmpty() || host.compare("localhost", Qt::CaseInsensitive) == 0
        || host.compare(QSysInfo::machineHostName().toUtf8(), Qt::CaseInsensitive) == 0;
}

} // namespace

std::vector<std::string> LocalFilesOfUriList(const QByteArray& list)
{
    std::vector<std::string> names;
    for (QByteArray line : list.split('\n')) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith('#') || line.size() < 5 || line.left(5).toLower() != "file:")
            continue;
        QByteArray rest = line.mid(5);
        if (rest.startsWith("//")) {  // file://host/path
            const qsizetype slash = rest.indexOf('/', 2);
            if (slash < 0 || !isThisHost(rest.mid(2, slash - 2)))
                continue;
            rest = rest.mid(slash);
        }
        if (!rest.startsWith('/'))
            continue;
        std::string path = percentDecoded(rest);
        if (path.find('\0') != std::string::npos)
            continue;
        while (path.size() > 1 && path.back() == '/')
            path.pop_back();
        names.push_back(path);
    }
    return names;
}
