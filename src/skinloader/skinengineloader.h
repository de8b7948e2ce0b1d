#pragma once

#include <QString>

namespace zembrac {

// Loads the skin engine from exactly this file and returns the address of one of its
// entries, or null. The file is opened once, without blocking and without following a
// link, and must be the folder's own regular file of a sane size (CheckedFile's
// Trust::FolderOwn): a link of either kind, a file of another owner, a pipe or a device
// under the engine's name is refused before the loader reads a byte of it. The entry
// must be a function (code, not data). An engine refused, or one the loader cannot load,
// is named in one line on standard error, with the reason; a missing engine is passed
// over in silence. The engine stays loaded for the life of the program, since the look
// it gives stays in use.
[[nodiscard]] void* loadSkinEngineEntry(const QString& enginePath, const char* entryName);

// Far above the engine's own size (under 100 KB).
inline constexpr qint64 largestSkinEngineBytes = qint64{16} * 1024 * 1024;

} // namespace zembrac
