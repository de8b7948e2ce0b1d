#include "programfolder.h"

#include <QFile>

#include <unistd.h>

#include <array>
#include <climits>

namespace zembrac {

std::optional<QString> programFolder()
{
    // The executable's path as the kernel has it, in bytes, before any conversion to text.
    std::array<char, PATH_MAX> buffer{};
    const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (length <= 0 || static_cast<size_t>(length) >= buffer.size())
        return std::nullopt;
    const QByteArray path(buffer.data(), length);
    const QByteArray folder = path.left(path.lastIndexOf('/'));
    const QString text = QFile::decodeName(folder);
    if (QFile::encodeName(text) != folder)
        return std::nullopt;
    return text;
}

} // namespace zembrac
