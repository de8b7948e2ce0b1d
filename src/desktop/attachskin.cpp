#include "attachskin.h"

#include "skinengineloader.h"

namespace zembrac {

namespace {
using AttachEx = int (*)(const char*, const char*);

// The engine's one file name: the program looks for no variant of it.
#ifdef Q_OS_WIN
constexpr auto engineName = "/zembrac_skin.dll";
#else
constexpr auto engineName = "/zembrac_skin.so";
#endif
} // namespace

int attachSkin(const QString& programFolder, const char* skinPath, const char* extra)
{
    // Looked up once, in the program's folder only, never on the library path.
    static const auto entry = reinterpret_cast<AttachEx>(
        loadSkinEngineEntry(programFolder + QLatin1String(engineName), "SkinH_AttachEx"));
    return entry ? entry(skinPath, extra) : 0;
}

} // namespace zembrac
