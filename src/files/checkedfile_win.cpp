#include "checkedfile.h"

#include <QDir>

#include <algorithm>
#include <string>

#include <windows.h>

namespace zembrac {

namespace {

HANDLE handleOf(qintptr handle)
{
    return reinterpret_cast<HANDLE>(handle);
}

QByteArray identityOf(HANDLE file, const BY_HANDLE_FILE_INFORMATION& information)
{
    // The change time moves with every write, including one that sets the write time back.
    FILE_BASIC_INFO times{};
    if (!::GetFileInformationByHandleEx(file, FileBasicInfo, &times, sizeof times))
        return {};
    QByteArray identity;
    for (const qint64 part :
         {qint64{information.dwVolumeSerialNumber},
          static_cast<qint64>((quint64{information.nFileIndexHigh} << 32) |
                              information.nFileIndexLow),
          static_cast<qint64>((quint64{information.nFileSizeHigh} << 32) |
                              information.nFileSizeLow),
          qint64{times.LastWriteTime.QuadPart}, qint64{times.ChangeTime.QuadPart}})
        identity += QByteArray::number(part) + ':';
    return identity;
}

} // namespace

CheckedFile::CheckedFile(const QString& path, qint64 largestBytes, Trust trust)
{
    const bool folderOwn = trust == Trust::FolderOwn;
    // Others may go on reading the file, but nobody writes, renames or deletes it while
    // it is open. A link (a reparse point) to be refused is opened as itself.
    const std::wstring native = QDir::toNativeSeparators(path).toStdWString();
    DWORD flags = FILE_ATTRIBUTE_NORMAL;
    if (folderOwn)
        flags |= FILE_FLAG_OPEN_REPARSE_POINT;
    const HANDLE file = ::CreateFileW(native.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                      OPEN_EXISTING, flags, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    m_handle = reinterpret_cast<qintptr>(file);
    // A named pipe or a console is no disk file; a folder cannot be opened this way.
    BY_HANDLE_FILE_INFORMATION information{};
    if (::GetFileType(file) != FILE_TYPE_DISK ||
        !::GetFileInformationByHandle(file, &information) ||
        (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        m_refusal = Refusal::NotRegular;
        return;
    }
    if (folderOwn && (information.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        m_refusal = Refusal::Link;
        return;
    }
    // Owners are not compared here: an installer run as an administrator leaves its files
    // to the Administrators group or to the user, whichever Windows chooses, and copying a
    // folder keeps neither. The link count is the file's own.
    if (folderOwn && information.nNumberOfLinks > 1) {
        m_refusal = Refusal::ManyLinks;
        return;
    }
    const qint64 size =
        static_cast<qint64>((quint64{information.nFileSizeHigh} << 32) | information.nFileSizeLow);
    if (size > largestBytes) {
        m_refusal = Refusal::TooLarge;
        return;
    }
    m_identity = identityOf(file, information);
    if (m_identity.isEmpty()) {
        m_refusal = Refusal::NotRegular;
        return;
    }
    m_size = size;
    m_refusal = Refusal::None;
}

CheckedFile::~CheckedFile()
{
    if (m_handle != -1)
        ::CloseHandle(handleOf(m_handle));
}

qint64 CheckedFile::readSome(char* into, qint64 wanted)
{
    DWORD got = 0;
    const auto chunk = static_cast<DWORD>(std::min<qint64>(wanted, 1 << 20));
    if (!::ReadFile(handleOf(m_handle), into, chunk, &got, nullptr))
        return -1;
    return got;
}

} // namespace zembrac
