#include "skinengineloader.h"

#include "files/checkedfile.h"
#include "skinenginelibrary.h"

#include <QFileInfo>

#include <cstdio>

namespace zembrac {

namespace {

void refuse(const QString& enginePath, const QString& why)
{
    std::fprintf(stderr, "zembrac: the skin engine %s %s; the window is not skinned\n",
                 qUtf8Printable(QFileInfo(enginePath).fileName()), qUtf8Printable(why));
}

} // namespace

void* loadSkinEngineEntry(const QString& enginePath, const char* entryName)
{
    // Held open while the loader maps it: the file loaded is the file checked.
    const CheckedFile file(enginePath, largestSkinEngineBytes, CheckedFile::Trust::FolderOwn);
    switch (file.refusal()) {
    case CheckedFile::Refusal::None:
        break;
    case CheckedFile::Refusal::Missing:
        return nullptr;
    case CheckedFile::Refusal::Link:
        refuse(enginePath, QStringLiteral("is a link"));
        return nullptr;
    case CheckedFile::Refusal::ManyLinks:
        refuse(enginePath, QStringLiteral("has more than one name (a hard link)"));
        return nullptr;
    case CheckedFile::Refusal::ForeignOwner:
        refuse(enginePath, QStringLiteral("is not owned by the program folder's owner"));
        return nullptr;
    case CheckedFile::Refusal::NotRegular:
        refuse(enginePath, QStringLiteral("is no regular file"));
        return nullptr;
    case CheckedFile::Refusal::TooLarge:
        refuse(enginePath, QStringLiteral("is larger than it can be"));
        return nullptr;
    }
    void* const engine = loadLibrary(file, enginePath);
    if (!engine) {
        refuse(enginePath, QStringLiteral("cannot be loaded (%1)").arg(loaderError()));
        return nullptr;
    }
    void* const entry = findEntry(engine, entryName);
    if (!entry || !isFunction(entry)) {
        refuse(enginePath, QStringLiteral("names no function %1").arg(QLatin1String(entryName)));
        return nullptr;
    }
    return entry;
}

} // namespace zembrac
