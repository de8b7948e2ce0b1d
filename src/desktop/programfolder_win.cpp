#include "programfolder.h"

#include <QCoreApplication>

namespace zembrac {

std::optional<QString> programFolder()
{
    // Windows hands file names over as Unicode: every name is text.
    return QCoreApplication::applicationDirPath();
}

} // namespace zembrac
