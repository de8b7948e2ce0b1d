#pragma once

namespace zembrac::SkinH {

// Gives the whole application its look from a skin file, through the skin engine that
// ships beside the executable. Both texts are zero-terminated: the skin file's path (in
// the encoding of skinpathtext.h), then an extra argument the engine may take. The engine
// is loaded and the entry looked up at the first call; a missing engine or entry does
// nothing. The engine's return value is passed on.
int SkinH_AttachEx(const char* skinPath, const char* extra);

} // namespace zembrac::SkinH
