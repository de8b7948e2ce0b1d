/*
 * Splits the process's whole command line afresh, so main's own parameters go unused.
 */
#include "arguments.h"

#include <windows.h>

#include <shellapi.h>

namespace zembrac {

QStringList checkerArguments(int /*argc*/, char** /*argv*/)
{
    QStringList arguments;
    int count = 0;
    wchar_t** const words = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!words)
        return arguments;
    for (int i = 1; i < count; ++i)
        arguments.append(QString::fromWCharArray(words[i]));
    // One block holds all the words: freed once, after each is copied.
    LocalFree(static_cast<HLOCAL>(words));
    return arguments;
}

} // namespace zembrac
