/*
 * Builds fixtures with POSIX calls on raw bytes, since no QString holds the folder's name. Making
 * and removing share fixed names under the scratch folder, so they must change together.
 */
#include "desktopkinds.h"

#include <QFile>

#include <algorithm>
#include <cstdio>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace zembrac::test {

QString copyIntoFolderNamedNoText(const QString& program, const QString& scratch, QString& why)
{
    const QByteArray base = QFile::encodeName(scratch);
    const QByteArray folder = base + "/\xff\xfe";
    const QByteArray copied = folder + "/probe";
    const QString start = scratch + QStringLiteral("/start");
    // QFile::copy takes its target as text, so the copy lands beside the folder and rename moves
    // it in; the first step to fail stops the rest.
    if (!QFile::copy(program, scratch + QStringLiteral("/probe")) ||
        ::mkdir(folder.constData(), 0700) != 0 ||
        std::rename((base + "/probe").constData(), copied.constData()) != 0 ||
        ::symlink(copied.constData(), QFile::encodeName(start).constData()) != 0) {
        why = QStringLiteral("no folder named with bytes ff fe made");
        return {};
    }
    return start;
}

// The files go before the folder, as rmdir takes only an empty one; results are ignored, so it may
// run when nothing was made.
void removeFolderNamedNoText(const QString& scratch)
{
    const QByteArray base = QFile::encodeName(scratch);
    ::unlink((base + "/start").constData());
    ::unlink((base + "/\xff\xfe/probe").constData());
    ::rmdir((base + "/\xff\xfe").constData());
}

bool makeSocket(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    // Keeps room for the ending zero that address{} supplies: with a 108-byte sun_path, 107 bytes
    // fit and 108 are refused.
    if (name.size() >= static_cast<qsizetype>(sizeof address.sun_path))
        return false;
    address.sun_family = AF_UNIX;
    std::copy(name.begin(), name.end(), address.sun_path);
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (listener < 0)
        return false;
    const bool bound =
        ::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(listener); // the socket stays in the folder, which is all the guard looks at
    return bound;
}

bool runningMarkStands()
{
    return false;
}

} // namespace zembrac::test
