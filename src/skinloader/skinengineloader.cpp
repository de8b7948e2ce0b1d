/*
 * Turns an engine file's path into the address of one function in it, or null. The file is
 * checked, then loaded, then searched, and the first step that fails ends the call. Each failure
 * prints one line, except a missing file, which is passed over in silence.
 */
#include "skinengineloader.h"

#include "files/checkedfile.h"
#include "lines/programline.h"
#include "skinenginelibrary.h"

#include <QFileInfo>

namespace zembrac {

namespace {

void refuse(const QString& enginePath, const QString& why)
{
    programLine(QStringLiteral("zembrac: the skin engine %1 %2; the window is not skinned")
                    .arg(QFileInfo(enginePath).fileName(), why));
}

// Why an engine file is refused, as its line says; empty for one that is not.
QString refusalReason(CheckedFile::Refusal refusal)
{
    // An empty text lets loading go ahead, so a new Refusal needs its own case here.
    switch (refusal) {
    case CheckedFile::Refusal::None:
    case CheckedFile::Refusal::Missing:
        return {};
    case CheckedFile::Refusal::Link:
        return QStringLiteral("is a link");
    case CheckedFile::Refusal::ManyLinks:
        return QStringLiteral("has more than one name (a hard link)");
    case CheckedFile::Refusal::ForeignOwner:
        return QStringLiteral("is not owned by the program folder's owner");
    case CheckedFile::Refusal::NotRegular:
        return QStringLiteral("is no regular file");
    case CheckedFile::Refusal::TooLarge:
        return QStringLiteral("is larger than it can be");
    }
    return {};
}

} // namespace

void* loadSkinEngineEntry(const QString& enginePath, const char* entryName)
{
    // Held open while the loader maps it: the file loaded is the file checked.
    const CheckedFile file(enginePath, largestSkinEngineBytes, CheckedFile::Trust::FolderOwn);
    // Tested before the reason, which is empty for Missing too and would let the load be tried.
    if (file.refusal() == CheckedFile::Refusal::Missing)
        return nullptr;
    if (const QString why = refusalReason(file.refusal()); !why.isEmpty()) {
        refuse(enginePath, why);
        return nullptr;
    }
    void* const engine = loadLibrary(file, enginePath);
    if (!engine) {
        // The error is read at once, since a later system call could replace it.
        refuse(enginePath, QStringLiteral("cannot be loaded (%1)").arg(loaderError()));
        return nullptr;
    }
    void* const entry = findEntry(engine, entryName);
    if (!entry || !isFunction(entry)) {
        refuse(enginePath, QStringLiteral("names no function %1").arg(QLatin1String(entryName)));
        return nullptr;
    }
    // The library is not unloaded, so this address stays valid after the file closes.
    return entry;
}

} // namespace zembrac
