#pragma once

#include <QStringList>

namespace zembrac {

// The checker's own arguments, after the program's name, as the user typed them. Qt is
// handed none of them (it would read -reverse or -stylesheet as its own options), so
// QCoreApplication::arguments() gives the program's name alone; they are read here. On
// Windows they come from the wide command line, which names every file (`argv` holds
// them in the ANSI code page, which cannot); elsewhere from `argv`, in the file-name
// encoding.
[[nodiscard]] QStringList checkerArguments(int argc, char** argv);

} // namespace zembrac
