#pragma once

namespace zembrac {

// Marks, for the life of the program, that Zembrac runs: the Windows installer and
// uninstaller look for the mark and change no file while it stands (a running program's
// files cannot be removed there, and half an installation would be left). Elsewhere a
// package manager replaces files in use safely, and there is nothing to mark.
void markRunning();

} // namespace zembrac
