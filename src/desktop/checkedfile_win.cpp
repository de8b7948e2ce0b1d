#include "checkedfile.h"

#include <QDir>

#include <algorithm>
#include <string>

#include <windows.h>

namespace zembrac {

namespace {

// Closes the handle on every way out.
class Handle final {
public:
    explicit Handle(HANDLE handle)
        : m_handle(handle)
    {
    }
    ~Handle()
    {
        if (m_handle != INVALID_HANDLE_VALUE)
            ::CloseHandle(m_handle);
    }
    Q_DISABLE_COPY_MOVE(Handle)
    HANDLE get() const { return m_handle; }

private:
    HANDLE m_handle = INVALID_HANDLE_VALUE;
};

} // namespace

std::optional<QByteArray> readCheckedFile(const QString& path, qint64 largestBytes, bool* tooLarge)
{
    // Others may go on reading the file, but nobody writes, renames or deletes it while
    // it is being read.
    const std::wstring native = QDir::toNativeSeparators(path).toStdWString();
    const Handle file(::CreateFileW(native.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file.get() == INVALID_HANDLE_VALUE)
        return std::nullopt;
    // A named pipe or a console is no disk file; a folder cannot be opened this way.
    BY_HANDLE_FILE_INFORMATION information{};
    LARGE_INTEGER size{};
    if (::GetFileType(file.get()) != FILE_TYPE_DISK ||
        !::GetFileInformationByHandle(file.get(), &information) ||
        (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ||
        !::GetFileSizeEx(file.get(), &size))
        return std::nullopt;
    if (size.QuadPart > largestBytes) {
        if (tooLarge)
            *tooLarge = true;
        return std::nullopt;
    }
    // One byte more than the file holds: a file that grows while it is read is refused.
    QByteArray content(static_cast<qsizetype>(size.QuadPart) + 1, Qt::Uninitialized);
    qsizetype filled = 0;
    while (filled < content.size()) {
        DWORD got = 0;
        const DWORD wanted =
            static_cast<DWORD>(std::min<qsizetype>(content.size() - filled, 1 << 20));
        if (!::ReadFile(file.get(), content.data() + filled, wanted, &got, nullptr))
            return std::nullopt;
        if (got == 0)
            break;
        filled += got;
    }
    if (filled == content.size())
        return std::nullopt;
    content.truncate(filled);
    return content;
}

} // namespace zembrac
