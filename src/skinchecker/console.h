#pragma once

#include <QString>

namespace zembrac {

// A line on standard output or standard error, given without its end of line: in the
// console's own characters where the stream is a console, in UTF-8 where it is a file or
// a pipe.
void printLine(const QString& line);
void printErrorLine(const QString& line);

} // namespace zembrac
