#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace zembrac {

// The skin engine takes the skin file's path as zero-terminated bytes. Both sides agree on
// their encoding: on Windows UTF-8, since the ANSI code page cannot name every folder (a
// Chinese folder on a Western system); elsewhere the file-name encoding, so a path names
// the very file its bytes name.
inline QByteArray skinPathBytes(const QString& path)
{
#ifdef Q_OS_WIN
    return path.toUtf8();
#else
    return QFile::encodeName(path);
#endif
}

inline QString skinPathFromBytes(const char* bytes)
{
#ifdef Q_OS_WIN
    return QString::fromUtf8(bytes);
#else
    return QFile::decodeName(bytes);
#endif
}

} // namespace zembrac
