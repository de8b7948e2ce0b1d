#include "skinengineloader.h"

#include "files/checkedfile.h"
#include "skinenginelibrary.h"

#include <QFileInfo>

#include <cstdio>

namespace zembrac {

namespace {

void refuse(const QString& enginePath, const char* why)
{
    std::fprintf(stderr, "zembrac: the skin engine %s %s; the window is not skinned\n",
                 qUtf8Printable(QFileInfo(enginePath).fileName()), why);
}

} // namespace

void* loadSkinEngineEntry(const QString& enginePath, const char* entryName)
{
    // Held open while the loader maps it: the file loaded is the file checked.
    const CheckedFile file(enginePath, largestSkinEngineBytes, CheckedFile::Links::Refused);
    switch (file.refusal()) {
    case CheckedFile::Refusal::None:
        break;
    case CheckedFile::Refusal::Missing:
        return nullptr;
    case CheckedFile::Refusal::Link:
        refuse(enginePath, "is a link");
        return nullptr;
    case CheckedFile::Refusal::NotRegular:
        refuse(enginePath, "is no regular file");
        return nullptr;
    case CheckedFile::Refusal::TooLarge:
        refuse(enginePath, "is larger than it can be");
        return nullptr;
    }
    void* const engine = loadLibrary(file, enginePath);
    void* const entry = engine ? findEntry(engine, entryName) : nullptr;
    if (entry && !isFunction(entry)) {
        refuse(enginePath, "names no function SkinH_AttachEx");
        return nullptr;
    }
    return entry;
}

} // namespace zembrac
