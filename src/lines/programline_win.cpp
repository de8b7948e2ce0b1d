/*
 * Writes the line to stderr as UTF-8 and flushes it, then sends it to the debugger as UTF-16.
 */
#include "programline.h"

#include <windows.h>

#include <cstdio>

namespace zembrac {

void programLine(const QString& line)
{
    std::fprintf(stderr, "%s\n", qUtf8Printable(line));
    std::fflush(stderr);
    const QString withEnd = line + QLatin1Char('\n');
    OutputDebugStringW(reinterpret_cast<const wchar_t*>(withEnd.utf16()));
}

} // namespace zembrac
