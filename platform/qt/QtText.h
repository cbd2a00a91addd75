/*
 * A null C string becomes an empty QString, and the std::string overload passes the length, so
 * embedded zero bytes are kept.
 */
#ifndef KUVRO_PLATFORM_QT_QTTEXT_H
#define KUVRO_PLATFORM_QT_QTTEXT_H

// Text crossing into Qt: the program's strings are UTF-8.

#include <string>

#include <QString>

inline QString toQString(const char* text)
{
    return QString::fromUtf8(text != nullptr ? text : "");
}

inline QString toQString(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string fromQString(const QString& text)
{
    return text.toUtf8().toStdString();
}

#endif
