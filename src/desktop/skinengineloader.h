#pragma once

#include <QString>

namespace zembrac {

// Loads the skin engine from exactly this file and returns the address of one of its
// entries, or null. The file is opened once, without blocking, and must be a regular
// file: a pipe or a device under the engine's name is refused before the loader reads a
// byte of it. The engine stays loaded for the life of the program, since the look it
// gives stays in use.
[[nodiscard]] void* loadSkinEngineEntry(const QString& enginePath, const char* entryName);

} // namespace zembrac
