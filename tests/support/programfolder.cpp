#include "programfolder.h"

#include "core/buildfacts.h"

#include <QCoreApplication>
#include <QFile>

namespace zembrac::test {

TestProgramFolder::TestProgramFolder()
{
    const QString engine = QLatin1String(buildfacts::skinEngineFile);
    QFile::copy(QCoreApplication::applicationDirPath() + QLatin1Char('/') + engine,
                m_folder.filePath(engine));
}

bool TestProgramFolder::writeSkin(const QByteArray& sheet) const
{
    QFile skin(m_folder.filePath(QLatin1String(buildfacts::skinFile)));
    return skin.open(QIODevice::WriteOnly) && skin.write(sheet) == sheet.size();
}

} // namespace zembrac::test
