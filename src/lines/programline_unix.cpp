/*
 * Prints the line to stderr as UTF-8, adding the newline.
 */
#include "programline.h"

#include <cstdio>

namespace zembrac {

void programLine(const QString& line)
{
    std::fprintf(stderr, "%s\n", qUtf8Printable(line));
}

} // namespace zembrac
