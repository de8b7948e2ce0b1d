// Zembrac with a spinning wait, to measure what blocking saves.

#include "spinningtimebase.h"

#include "app/program.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    SpinningTimeBase time;
    return zembrac::runProgram(time);
}
