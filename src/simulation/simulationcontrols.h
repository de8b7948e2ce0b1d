#pragma once

#include <QPushButton>

class QLineEdit;

namespace zembrac {

class Label;
class PicturePane;
class ProgressBar;
class Timer;

// The controls of the window that the run reads and writes.
struct SimulationControls {
    QLineEdit* t1 = nullptr;
    QLineEdit* t2 = nullptr;
    QLineEdit* t3 = nullptr;
    QLineEdit* t4 = nullptr;
    QPushButton* Command2 = nullptr; // its enabled state is the run's continue flag
    Label* Label9 = nullptr;         // vote count
    Label* Label11 = nullptr;        // elapsed time
    Label* Label13 = nullptr;        // simulated address
    Label* Label15 = nullptr;        // status line
    ProgressBar* pbr1 = nullptr;
    PicturePane* WebBrowser1 = nullptr;
    Timer* miaoz = nullptr; // clock tick
    Timer* qd = nullptr;    // starts the next cycle once
    Timer* pbr = nullptr;   // progress tick
    Timer* yc = nullptr;    // wait timer; its tag is the wait flag

    // Whether the run goes on after the cycle under way: Stop is enabled while it does,
    // and the user sees exactly that.
    [[nodiscard]] bool runContinues() const { return Command2->isEnabled(); }
};

} // namespace zembrac
