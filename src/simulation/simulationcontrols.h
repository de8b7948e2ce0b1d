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
    QLineEdit* accountBox = nullptr;        // t1
    QLineEdit* addressBox = nullptr;        // t2
    QLineEdit* optionBox = nullptr;         // t3
    QLineEdit* intervalBox = nullptr;       // t4
    QPushButton* startButton = nullptr;     // Command1
    QPushButton* stopButton = nullptr;      // Command2
    Label* voteCountLabel = nullptr;        // Label9
    Label* elapsedTimeLabel = nullptr;      // Label11
    Label* simulatedAddressLabel = nullptr; // Label13
    Label* statusLabel = nullptr;           // Label15
    ProgressBar* progressBar = nullptr;     // pbr1
    PicturePane* picturePane = nullptr;     // WebBrowser1
    Timer* clockTimer = nullptr;            // miaoz: ticks the elapsed-time clock
    Timer* nextCycleTimer = nullptr;        // qd: starts the next cycle, once
    Timer* progressTimer = nullptr;         // pbr: ticks the progress bar
    Timer* waitTimer = nullptr;             // yc: ends a wait; its tag holds the wait's state

    // Whether the run goes on after the cycle under way: Stop is enabled while it does,
    // and the user sees exactly that.
    [[nodiscard]] bool runContinues() const { return stopButton->isEnabled(); }
};

} // namespace zembrac
