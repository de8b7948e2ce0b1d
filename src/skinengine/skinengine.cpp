// The skin engine: a small library loaded at run time that turns a skin file into the
// application's look. A skin file is a Qt style sheet. It is data only: a sheet that
// would set properties of the controls (qproperty-...) could change more than the look,
// so such a sheet is refused whole.

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QString>

namespace {

constexpr qint64 largestSkin = 1024 * 1024;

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
    const QString path = QFile::decodeName(skinPath);
    // Regular files only: opening a pipe or a device could block start-up.
    if (!QFileInfo(path).isFile())
        return 0;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > largestSkin)
        return 0;
    const QString sheet = QString::fromUtf8(file.read(largestSkin));
    if (!onlyChangesTheLook(sheet))
        return 0;
    qApp->setStyleSheet(sheet);
    return 1;
}
