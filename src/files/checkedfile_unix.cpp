/*
 * Opens the path once and judges the file by fstat on that descriptor, so the size and identity
 * belong to the very file later reads use. m_refusal starts as Missing, takes the reason of the
 * first check that fails, and becomes None only after the last one passes. The shared readAll then
 * draws the bytes through readSome.
 */
#include "checkedfile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zembrac {

namespace {

// The ':' after each number keeps neighbours apart: 1 and 23 give "1:23:", while 12 and 3 give
// "12:3:".
QByteArray identityOf(const struct stat& status)
{
    QByteArray identity;
    for (const qint64 part :
         {static_cast<qint64>(status.st_dev), static_cast<qint64>(status.st_ino),
          static_cast<qint64>(status.st_size), static_cast<qint64>(status.st_mtim.tv_sec),
          static_cast<qint64>(status.st_mtim.tv_nsec), static_cast<qint64>(status.st_ctim.tv_sec),
          static_cast<qint64>(status.st_ctim.tv_nsec)})
        identity += QByteArray::number(part) + ':';
    return identity;
}

} // namespace

CheckedFile::CheckedFile(const QString& path, qint64 largestBytes, Trust trust)
{
    const bool folderOwn = trust == Trust::FolderOwn;
    // O_NONBLOCK: opening a FIFO with no writer would otherwise wait for one for ever.
    int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
    // O_NOFOLLOW concerns the last path component only; links among the folders are still
    // followed.
    if (folderOwn)
        flags |= O_NOFOLLOW;
    const int fd = ::open(QFile::encodeName(path).constData(), flags);
    if (fd < 0) {
        m_refusal = errno == ELOOP && folderOwn ? Refusal::Link : Refusal::Missing;
        return;
    }
    // Stored before the checks, so the destructor also closes the descriptor of a refused file.
    m_handle = fd;
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        m_refusal = Refusal::NotRegular;
        return;
    }
    if (folderOwn) {
        if (status.st_nlink > 1) {
            m_refusal = Refusal::ManyLinks;
            return;
        }
        struct stat folder {};
        const QByteArray folderPath = QFile::encodeName(QFileInfo(path).path());
        if (::stat(folderPath.constData(), &folder) != 0 || folder.st_uid != status.st_uid) {
            m_refusal = Refusal::ForeignOwner;
            return;
        }
    }
    if (status.st_size > largestBytes) {
        m_refusal = Refusal::TooLarge;
        return;
    }
    m_size = status.st_size;
    m_identity = identityOf(status);
    m_refusal = Refusal::None;
}

CheckedFile::~CheckedFile()
{
    if (m_handle >= 0)
        ::close(static_cast<int>(m_handle));
}

qint64 CheckedFile::readSome(char* into, qint64 wanted)
{
    // A read interrupted by a signal before any byte arrived is tried again; other failures return
    // -1.
    for (;;) {
        const ssize_t got = ::read(static_cast<int>(m_handle), into, static_cast<size_t>(wanted));
        if (got >= 0 || errno != EINTR)
            return got;
    }
}

} // namespace zembrac
