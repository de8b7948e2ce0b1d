// The skin engine: a small library loaded at run time that turns a skin file into the
// application's look. A skin file is a Qt style sheet, and data only: what it may ask for
// is rebuilt from an allow-list (skinsheet.h), so it can change the look and nothing else.

#include "skinsheet/skinlimits.h"
#include "skinsheet/skinsheet.h"

#include "files/checkedfile.h"
#include "files/skinpathtext.h"
#include "lines/programline.h"

#include <QApplication>
#include <QFileInfo>
#include <QFontDatabase>
#include <QString>

#include <new>

// Returns 1 when the skin was applied, 0 otherwise. The second argument is reserved. The
// entry's name is the engine's interface, which the program looks up by that name.
// NOLINTNEXTLINE(readability-identifier-naming)
extern "C" Q_DECL_EXPORT int SkinH_AttachEx(const char* skinPath, const char* /*extra*/)
{
    if (!skinPath || !qApp)
        return 0;
    bool tooLarge = false;
    const QString path = zembrac::skinPathFromBytes(skinPath);
    const std::optional<QByteArray> skin =
        zembrac::readCheckedFile(path, zembrac::largestSkinBytes, &tooLarge);
    if (tooLarge)
        zembrac::programLine(
            QStringLiteral("zembrac: the skin %1 is larger than %2 KiB and is not applied")
                .arg(QFileInfo(path).fileName())
                .arg(zembrac::largestSkinBytes / 1024));
    if (!skin)
        return 0;
    // Memory that runs out while the skin is read leaves the program's own look.
    QString sheet;
    try {
        sheet = zembrac::allowedSheet(QString::fromUtf8(*skin), QFontDatabase::families());
    } catch (const std::bad_alloc&) {
        zembrac::programLine(
            QStringLiteral("zembrac: the skin %1 is not applied: memory ran out reading it")
                .arg(QFileInfo(path).fileName()));
        return 0;
    }
    qApp->setStyleSheet(sheet);
    return 1;
}
