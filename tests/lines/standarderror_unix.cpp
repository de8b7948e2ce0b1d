/*
 * Points descriptor 2 at a file with dup2 and reads that file back by path. The saved copy of the
 * old descriptor also marks whether a capture is active, so the destructor restores only what was
 * replaced.
 */
#include "standarderror.h"

#include <QFile>

#include <fcntl.h>
#include <unistd.h>

namespace zembrac::test {

StandardError::StandardError()
    : m_path(m_folder.filePath(QStringLiteral("stderr")))
{
    const int file = ::open(QFile::encodeName(m_path).constData(),
                            O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (file < 0)
        return;
    // Must come before dup2, which closes the old descriptor 2.
    m_saved = ::dup(STDERR_FILENO);
    if (m_saved >= 0 && ::dup2(file, STDERR_FILENO) < 0) {
        ::close(m_saved);
        m_saved = -1;
    }
    ::close(file);
}

StandardError::~StandardError()
{
    if (m_saved < 0)
        return;
    ::dup2(m_saved, STDERR_FILENO);
    ::close(m_saved);
}

QByteArray StandardError::written() const
{
    QFile file(m_path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace zembrac::test
