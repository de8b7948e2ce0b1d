#pragma once

#include <QByteArray>
#include <QString>

namespace zembrac {

// The skin engine takes the skin file's path as zero-terminated bytes. Both sides agree on
// their encoding: on Windows UTF-8, since the ANSI code page cannot name every folder (a
// Chinese folder on a Western system); elsewhere the file-name encoding, so a path names
// the very file its bytes name.
[[nodiscard]] QByteArray skinPathBytes(const QString& path);
[[nodiscard]] QString skinPathFromBytes(const char* bytes);

} // namespace zembrac
