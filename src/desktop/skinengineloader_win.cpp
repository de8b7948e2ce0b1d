#include "skinengineloader.h"

#include <QDir>

#include <string>

#include <windows.h>

namespace zembrac {

void* loadSkinEngineEntry(const QString& enginePath, const char* entryName)
{
    // Held open, sharing reading only, while the loader maps the file: nobody can replace
    // or change it between the check and the load.
    const std::wstring native = QDir::toNativeSeparators(enginePath).toStdWString();
    const HANDLE file = ::CreateFileW(native.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return nullptr;
    BY_HANDLE_FILE_INFORMATION information{};
    HMODULE engine = nullptr;
    if (::GetFileType(file) == FILE_TYPE_DISK && ::GetFileInformationByHandle(file, &information) &&
        !(information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        // A full path and the engine's own folder for what it needs, never the current one.
        engine = ::LoadLibraryExW(native.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    }
    ::CloseHandle(file);
    return engine ? reinterpret_cast<void*>(::GetProcAddress(engine, entryName)) : nullptr;
}

} // namespace zembrac
