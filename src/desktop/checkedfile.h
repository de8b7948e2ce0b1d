#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace zembrac {

// The whole content of a file from outside the program (a skin, a picture), read through
// one open that cannot block and checked on that very handle: a regular file of at most
// largestBytes, or nothing. A pipe, a device or a folder is refused before a byte is read,
// and a file swapped for another between a check and a read cannot slip through, since
// the path is opened once and never looked up again. `tooLarge`, when given, tells whether
// a regular file was refused for its size alone.
[[nodiscard]] std::optional<QByteArray> readCheckedFile(const QString& path, qint64 largestBytes,
                                                        bool* tooLarge = nullptr);

} // namespace zembrac
