// The skin engine: a small library loaded at run time that turns a skin file into the
// application's look. A skin file is a Qt style sheet. It is data only: a sheet that
// would set properties of the controls (qproperty-...) could change more than the look,
// so such a sheet is refused whole, and declarations that name unsafe files or ask for
// unusable sizes are dropped.

#include "sheetguard.h"

#include "platform/skinpathtext.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QString>

namespace {

constexpr qint64 largestSkin = qint64{1024} * 1024;

bool onlyChangesTheLook(const QString& sheet)
{
    return !sheet.contains(QLatin1String("qproperty"), Qt::CaseInsensitive);
}

} // namespace

// Returns 1 when the skin was applied, 0 otherwise. The second argument is reserved.
extern "C" Q_DECL_EXPORT int SkinH_AttachEx(const char* skinPath, const char* /*extra*/)
{
    if (!skinPath || !qApp)
        return 0;
    const QString path = zembrac::skinPathFromBytes(skinPath);
    // Regular files of a skin's size only: opening a pipe or a device could block
    // start-up, and the size is known before anything is read.
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > largestSkin)
        return 0;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QString sheet = QString::fromUtf8(file.readAll());
    if (!onlyChangesTheLook(sheet))
        return 0;
    qApp->setStyleSheet(zembrac::guardedSheet(sheet));
    return 1;
}
