/*
 * Picks Qt's offscreen platform through the environment unless one is already named there.
 */
#include "drawingplatform.h"

#include <QByteArray>
#include <QtGlobal>

namespace zembrac {

void chooseDrawingPlatform()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
}

} // namespace zembrac
