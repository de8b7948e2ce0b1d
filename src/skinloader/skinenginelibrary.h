#pragma once

#include <QString>

namespace zembrac {

class CheckedFile;

// The system's loader, as the skin engine's loading uses it.

// Loads the library from the open, checked file (the path only names it); null on failure.
[[nodiscard]] void* loadLibrary(const CheckedFile& file, const QString& path);
// Why the last loadLibrary failed, as the system's loader says it.
[[nodiscard]] QString loaderError();
[[nodiscard]] void* findEntry(void* library, const char* entryName);
// Whether the address is that of a function (code), not of data.
[[nodiscard]] bool isFunction(void* address);

} // namespace zembrac
