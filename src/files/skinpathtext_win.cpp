/*
 * Carries a skin path to UTF-8 bytes and back through QString.
 */
#include "skinpathtext.h"

namespace zembrac {

QByteArray skinPathBytes(const QString& path)
{
    return path.toUtf8();
}

QString skinPathFromBytes(const char* bytes)
{
    return QString::fromUtf8(bytes);
}

} // namespace zembrac
