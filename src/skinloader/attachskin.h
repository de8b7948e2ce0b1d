#pragma once

#include <QString>

namespace zembrac {

// Gives the whole application its look from a skin file, through the skin engine that
// ships in the program folder. The texts are zero-terminated: the skin file's path (in
// the encoding of skinpathtext.h), then an extra argument the engine may take. Each call
// looks the engine up in that folder afresh, so a window attaches the engine of its own
// folder; a missing engine or entry does nothing. The engine's return value is passed on; an engine
// that throws gives 0, with one line on standard error.
int attachSkin(const QString& programFolder, const char* skinPath, const char* extra);

} // namespace zembrac
