#include "skinengineloader.h"

#include <QDir>

#include <cstdio>
#include <string>

#include <windows.h>

namespace zembrac {

namespace {

void refuse(const char* why)
{
    std::fprintf(stderr,
                 "zembrac: the skin engine zembrac_skin.dll %s; the window is not skinned\n", why);
}

// Whether the address lies in code: an export that points into data is no function.
bool isInCode(void* address)
{
    MEMORY_BASIC_INFORMATION memory{};
    if (::VirtualQuery(address, &memory, sizeof memory) != sizeof memory)
        return false;
    constexpr DWORD executable =
        PAGE_EXECUTE | PAGE_EXECUTE_READ | PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY;
    return memory.State == MEM_COMMIT && (memory.Protect & executable);
}

} // namespace

void* loadSkinEngineEntry(const QString& enginePath, const char* entryName)
{
    // Held open, sharing reading only, while the loader maps the file: nobody can replace
    // or change it between the check and the load. A link (a reparse point) is opened as
    // itself, and refused.
    const std::wstring native = QDir::toNativeSeparators(enginePath).toStdWString();
    const HANDLE file =
        ::CreateFileW(native.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                      FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return nullptr;
    BY_HANDLE_FILE_INFORMATION information{};
    HMODULE engine = nullptr;
    if (::GetFileType(file) != FILE_TYPE_DISK ||
        !::GetFileInformationByHandle(file, &information) ||
        (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        refuse("is no regular file");
    } else if (information.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) {
        refuse("is a link");
    } else if (information.nFileSizeHigh != 0 ||
               information.nFileSizeLow > static_cast<DWORD>(largestSkinEngineBytes)) {
        refuse("is larger than it can be");
    } else {
        // A full path and the engine's own folder for what it needs, never the current one.
        engine = ::LoadLibraryExW(native.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    }
    ::CloseHandle(file);
    void* entry = engine ? reinterpret_cast<void*>(::GetProcAddress(engine, entryName)) : nullptr;
    if (entry && !isInCode(entry)) {
        refuse("names no function SkinH_AttachEx");
        return nullptr;
    }
    return entry;
}

} // namespace zembrac
