/*
 * Writes lines as UTF-8; flushing standard output keeps them in order with standard error.
 */
#include "console.h"

#include <cstdio>

namespace zembrac {

void printLine(const QString& line)
{
    std::printf("%s\n", qUtf8Printable(line));
    std::fflush(stdout);
}

void printErrorLine(const QString& line)
{
    std::fprintf(stderr, "%s\n", qUtf8Printable(line));
}

} // namespace zembrac
