#include "skinenginelibrary.h"

#include <QDir>

#include <string>

#include <windows.h>

namespace zembrac {

void* loadLibrary(const CheckedFile&, const QString& path)
{
    // The file stays open, shared for reading only, so what is loaded is what was checked.
    // A full path, and the engine's own folder for what it needs, never the current one.
    const std::wstring native = QDir::toNativeSeparators(path).toStdWString();
    return ::LoadLibraryExW(native.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

QString loaderError()
{
    return qt_error_string(static_cast<int>(::GetLastError()));
}

void* findEntry(void* library, const char* entryName)
{
    return reinterpret_cast<void*>(::GetProcAddress(static_cast<HMODULE>(library), entryName));
}

bool isFunction(void* address)
{
    // An export that points into data is no function: the address must lie in code.
    MEMORY_BASIC_INFORMATION memory{};
    if (::VirtualQuery(address, &memory, sizeof memory) != sizeof memory)
        return false;
    constexpr DWORD executable =
        PAGE_EXECUTE | PAGE_EXECUTE_READ | PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY;
    return memory.State == MEM_COMMIT && (memory.Protect & executable);
}

} // namespace zembrac
