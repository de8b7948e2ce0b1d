#include "skinh.h"

#include "programfolder.h"

#include <QLibrary>

namespace zembrac::SkinH {

namespace {
using AttachEx = int (*)(const char*, const char*);
constexpr auto engineName = "/zembrac_skin";
} // namespace

int SkinH_AttachEx(const char* skinPath, const char* extra)
{
    // The engine is looked for in the program's folder only, never on the library path.
    static const std::optional<QString> folder = programFolder();
    if (!folder)
        return 0;
    // Kept loaded for the life of the program: the look it gave stays in use.
    static QLibrary engine(*folder + QLatin1String(engineName));
    const auto entry = reinterpret_cast<AttachEx>(engine.resolve("SkinH_AttachEx"));
    return entry ? entry(skinPath, extra) : 0;
}

} // namespace zembrac::SkinH
