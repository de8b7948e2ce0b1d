/*
 * Redirects descriptor 2 through the C runtime's descriptor calls, keeping a duplicate of the old
 * one for the destructor to put back. A negative saved descriptor means nothing was redirected.
 */
#include "standarderror.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <string>

namespace zembrac::test {

namespace {
constexpr int standardErrorDescriptor = 2;
} // namespace

StandardError::StandardError()
    : m_path(m_folder.filePath(QStringLiteral("stderr")))
{
    // In binary mode, so the file holds the bytes the program wrote, line ends as written.
    const std::wstring native = QDir::toNativeSeparators(m_path).toStdWString();
    const int file =
        ::_wopen(native.c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY, _S_IREAD | _S_IWRITE);
    if (file < 0)
        return;
    m_saved = ::_dup(standardErrorDescriptor);
    // Success is 0 here, not the new descriptor number, so only a negative result counts as
    // failure.
    if (m_saved >= 0 && ::_dup2(file, standardErrorDescriptor) < 0) {
        ::_close(m_saved);
        m_saved = -1;
    }
    ::_close(file);
}

StandardError::~StandardError()
{
    if (m_saved < 0)
        return;
    ::_dup2(m_saved, standardErrorDescriptor);
    ::_close(m_saved);
}

QByteArray StandardError::written() const
{
    // A fresh handle reads from the start each time, leaving the writing position of descriptor 2
    // alone.
    QFile file(m_path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace zembrac::test
