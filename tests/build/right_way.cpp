// The same code spelt right, through a room that links the window: it builds, so the two
// failures beside it are the ones they are meant to be.
#include "window/mainwindow.h"

#include <QPushButton>

void pressStart(const zembrac::MainWindow& window)
{
    window.control<zembrac::Role::StartButton>()->click();
}
