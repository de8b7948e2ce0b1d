#include "console.h"

#include <windows.h>

#include <cstdio>

namespace zembrac {

namespace {

// A console takes the line as UTF-16 whatever its code page; a file or a pipe takes it
// in UTF-8.
void writeLine(DWORD stream, FILE* file, const QString& line)
{
    const HANDLE handle = GetStdHandle(stream);
    DWORD mode = 0;
    if (handle != INVALID_HANDLE_VALUE && handle && GetConsoleMode(handle, &mode)) {
        const QString withEnd = line + QStringLiteral("\r\n");
        DWORD written = 0;
        WriteConsoleW(handle, withEnd.utf16(), static_cast<DWORD>(withEnd.size()), &written,
                      nullptr);
        return;
    }
    std::fprintf(file, "%s\n", qUtf8Printable(line));
    std::fflush(file);
}

} // namespace

void printLine(const QString& line)
{
    writeLine(STD_OUTPUT_HANDLE, stdout, line);
}

void printErrorLine(const QString& line)
{
    writeLine(STD_ERROR_HANDLE, stderr, line);
}

} // namespace zembrac
