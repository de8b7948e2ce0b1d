#pragma once

#include <QString>

namespace zembrac::test {

// What tst_desktop makes and looks at that differs from system to system.

// Copies `program` into a folder whose name is no text (bytes that are not UTF-8) in
// `scratch`, and gives a path that starts it (a link beside it), or nothing where every
// name is text; `why` then says so.
[[nodiscard]] QString copyIntoFolderNamedNoText(const QString& program, const QString& scratch,
                                                QString& why);
// Removes what copyIntoFolderNamedNoText made, which Qt cannot name to remove.
void removeFolderNamedNoText(const QString& scratch);
// Makes a socket at `path`, as a session bus listens at; false where it cannot.
[[nodiscard]] bool makeSocket(const QString& path);
// Whether Windows' running mark stands (false elsewhere, where there is none).
[[nodiscard]] bool runningMarkStands();

} // namespace zembrac::test
