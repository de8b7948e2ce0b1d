#include "attachskin.h"

#include "skinengineloader.h"

namespace zembrac {

namespace {
using AttachEx = int (*)(const char*, const char*);

// The engine's one file name, as the build names it: the program looks for no variant.
constexpr auto engineName = "/" ZEMBRAC_SKIN_ENGINE_FILE;
} // namespace

int attachSkin(const QString& programFolder, const char* skinPath, const char* extra)
{
    // Looked up once, in the program's folder only, never on the library path.
    static const auto entry = reinterpret_cast<AttachEx>(
        loadSkinEngineEntry(programFolder + QLatin1String(engineName), "SkinH_AttachEx"));
    return entry ? entry(skinPath, extra) : 0;
}

} // namespace zembrac
