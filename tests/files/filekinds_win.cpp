/*
 * Makes the same kinds of file through the Win32 API, with paths first turned into native wide
 * strings. A function returns an empty string on success or the reason it could not, while Pipe
 * owns a kernel handle that keeps its name in existence until the destructor closes it.
 */
#include "filekinds.h"

#include <QCoreApplication>
#include <QDir>

#include <string>

#include <windows.h>

namespace zembrac::test {

namespace {

std::wstring native(const QString& path)
{
    return QDir::toNativeSeparators(path).toStdWString();
}

} // namespace

QString makeSymbolicLink(const QString& target, const QString& link)
{
    // Windows lets only an administrator, or a user in developer mode, make one; Wine says
    // it made one and makes none. The link is a reparse point of its own, whatever its
    // target.
    const std::wstring name = native(link);
    if (!::CreateSymbolicLinkW(name.c_str(), native(target).c_str(), 0))
        return QStringLiteral("this system makes no symbolic link for this user (error %1)")
            .arg(::GetLastError());
    // Reads the attributes of the link itself, not of its target, so a dangling link also passes
    // this check.
    const DWORD attributes = ::GetFileAttributesW(name.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT))
        return QStringLiteral("this system said it made a symbolic link, and made none");
    return {};
}

QString makeHardLink(const QString& existing, const QString& second)
{
    // The new name comes first and the existing file second, the reverse of this function's own
    // parameters.
    return ::CreateHardLinkW(native(second).c_str(), native(existing).c_str(), nullptr)
               ? QString()
               : QStringLiteral("no hard link made (%1)").arg(::GetLastError());
}

QString giveToAnotherUser(const QString&)
{
    return QStringLiteral("owners are not compared on Windows, where an installer leaves its "
                          "files to Administrators or to the user");
}

QString deviceName()
{
    return QStringLiteral("NUL");
}

Pipe::Pipe(const QString&, const QString& name)
{
    // Pipe names live in a system-wide namespace, so the folder is ignored and the process id
    // keeps concurrent test runs apart: process 4242 with name "pipe" gets zembrac-test-4242-pipe.
    const QString path = QStringLiteral("//./pipe/zembrac-test-%1-%2")
                             .arg(QCoreApplication::applicationPid())
                             .arg(name);
    const HANDLE server = ::CreateNamedPipeW(native(path).c_str(), PIPE_ACCESS_OUTBOUND,
                                             PIPE_TYPE_BYTE | PIPE_NOWAIT, 1, 0, 0, 0, nullptr);
    if (server == INVALID_HANDLE_VALUE)
        return;
    // Stored only after the check above: INVALID_HANDLE_VALUE is not null, so the destructor would
    // try to close it.
    m_handle = server;
    m_path = path;
}

Pipe::~Pipe()
{
    if (m_handle)
        ::CloseHandle(static_cast<HANDLE>(m_handle));
}

} // namespace zembrac::test
