/*
 * Looks up the running mark by its mutex name; the other helpers make nothing here.
 */
#include "desktopkinds.h"

#include <windows.h>

namespace zembrac::test {

QString copyIntoFolderNamedNoText(const QString&, const QString&, QString& why)
{
    why = QStringLiteral("Windows names every folder in text");
    return {};
}

void removeFolderNamedNoText(const QString&) {}

bool makeSocket(const QString&)
{
    return false;
}

bool runningMarkStands()
{
    // Opens without creating; a handle left open would keep the mark alive after its program
    // ended.
    const HANDLE mark = ::OpenMutexW(SYNCHRONIZE, FALSE, L"Global\\ZembracRunning");
    if (!mark)
        return false;
    ::CloseHandle(mark);
    return true;
}

} // namespace zembrac::test
