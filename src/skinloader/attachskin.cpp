#include "attachskin.h"

#include "skinengineloader.h"

#include "core/buildfacts.h"
#include "lines/programline.h"

namespace zembrac {

namespace {
using AttachEx = int (*)(const char*, const char*);

// The one function the engine exports, its interface.
constexpr auto entryName = "SkinH_AttachEx";
} // namespace

int attachSkin(const QString& programFolder, const char* skinPath, const char* extra)
{
    // In the program's folder only, never on the library path; under the one file name the
    // build gives the engine, with no variant looked for.
    const QString engine =
        programFolder + QLatin1Char('/') + QLatin1String(buildfacts::skinEngineFile);
    const auto entry = reinterpret_cast<AttachEx>(loadSkinEngineEntry(engine, entryName));
    if (!entry)
        return 0;
    // An engine that fails with an exception leaves the window as it is, unskinned.
    try {
        return entry(skinPath, extra);
    } catch (...) {
        programLine(QStringLiteral("zembrac: the skin engine %1 failed in %2; the window is not "
                                   "skinned")
                        .arg(QLatin1String(buildfacts::skinEngineFile), QLatin1String(entryName)));
        return 0;
    }
}

} // namespace zembrac
