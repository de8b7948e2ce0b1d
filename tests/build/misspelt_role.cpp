// A role that is not in the control table.
#include "window/mainwindow.h"

#include <QPushButton>

void pressStart(const zembrac::MainWindow& window)
{
    window.control<zembrac::Role::StartButon>()->click();
}
