#include "attachskin.h"

#include "skinengineloader.h"

#include "lines/programline.h"

namespace zembrac {

namespace {
using AttachEx = int (*)(const char*, const char*);

// The engine's one file name, as the build names it: the program looks for no variant.
constexpr auto engineName = "/" ZEMBRAC_SKIN_ENGINE_FILE;
// The one function the engine exports, its interface.
constexpr auto entryName = "SkinH_AttachEx";
} // namespace

int attachSkin(const QString& programFolder, const char* skinPath, const char* extra)
{
    // Looked up once, in the program's folder only, never on the library path.
    static const auto entry = reinterpret_cast<AttachEx>(
        loadSkinEngineEntry(programFolder + QLatin1String(engineName), entryName));
    if (!entry)
        return 0;
    // An engine that fails with an exception leaves the window as it is, unskinned.
    try {
        return entry(skinPath, extra);
    } catch (...) {
        programLine(QStringLiteral("zembrac: the skin engine %1 failed in %2; the window is not "
                                   "skinned")
                        .arg(QLatin1String(ZEMBRAC_SKIN_ENGINE_FILE), QLatin1String(entryName)));
        return 0;
    }
}

} // namespace zembrac
