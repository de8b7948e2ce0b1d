/*
 * Makes real files of unusual kinds with POSIX and Qt calls. The link and owner functions return
 * an empty string on success and otherwise a reason, which the tests hand to QSKIP; Pipe reports
 * failure by leaving its path empty.
 */
#include "filekinds.h"

#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

namespace zembrac::test {

QString makeSymbolicLink(const QString& target, const QString& link)
{
    return QFile::link(target, link) ? QString() : QStringLiteral("no symbolic link made");
}

QString makeHardLink(const QString& existing, const QString& second)
{
    return ::link(QFile::encodeName(existing).constData(), QFile::encodeName(second).constData()) ==
                   0
               ? QString()
               : QStringLiteral("no hard link made");
}

QString giveToAnotherUser(const QString& path)
{
    // nobody, as Debian names user and group 65534; only root may give a file away.
    constexpr uid_t nobody = 65534;
    if (::geteuid() != 0)
        return QStringLiteral("only root can give a file to another user");
    return ::chown(QFile::encodeName(path).constData(), nobody, nobody) == 0
               ? QString()
               : QStringLiteral("the file could not be given away");
}

QString deviceName()
{
    return QStringLiteral("/dev/null");
}

Pipe::Pipe(const QString& folder, const QString& name)
{
    const QString path = folder + QLatin1Char('/') + name;
    // The path is kept only once the FIFO exists. It is a plain name in the folder with no
    // descriptor held, so the destructor has nothing to release.
    if (::mkfifo(QFile::encodeName(path).constData(), 0600) == 0)
        m_path = path;
}

Pipe::~Pipe() = default;

} // namespace zembrac::test
