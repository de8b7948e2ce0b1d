/*
 * Carries a skin path to bytes and back through QFile's file-name conversion.
 */
#include "skinpathtext.h"

#include <QFile>

namespace zembrac {

QByteArray skinPathBytes(const QString& path)
{
    return QFile::encodeName(path);
}

QString skinPathFromBytes(const char* bytes)
{
    return QFile::decodeName(bytes);
}

} // namespace zembrac
