/*
 * Asks Qt for the running executable's directory, which needs a QCoreApplication.
 */
#include "programfolder.h"

#include <QCoreApplication>

namespace zembrac {

QString programFolder()
{
    return QCoreApplication::applicationDirPath();
}

} // namespace zembrac
