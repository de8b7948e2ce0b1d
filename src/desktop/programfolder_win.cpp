#include "programfolder.h"

#include <QDir>

#include <windows.h>

#include <vector>

namespace zembrac {

std::optional<QString> programFolder()
{
    // Windows hands file names over as Unicode: every name is text. Asked of the system,
    // so that it is known before the application object exists.
    std::vector<wchar_t> path(MAX_PATH);
    for (;;) {
        const DWORD length =
            ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0)
            return std::nullopt;
        if (length < path.size()) {
            const QString file = QDir::fromNativeSeparators(
                QString::fromWCharArray(path.data(), static_cast<qsizetype>(length)));
            return file.left(file.lastIndexOf(u'/'));
        }
        if (path.size() >= 32768)
            return std::nullopt;
        path.resize(path.size() * 2);
    }
}

} // namespace zembrac
