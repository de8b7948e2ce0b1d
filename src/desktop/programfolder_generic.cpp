#include "programfolder.h"

#include <QCoreApplication>

namespace zembrac {

std::optional<QString> programFolder()
{
    // Windows and macOS hand file names over as Unicode: every name is text.
    return QCoreApplication::applicationDirPath();
}

} // namespace zembrac
