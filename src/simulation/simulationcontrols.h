#pragma once

class QLineEdit;
class QPushButton;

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
};

} // namespace zembrac
