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
    QLineEdit* accountBox = nullptr;
    QLineEdit* addressBox = nullptr;
    QLineEdit* optionBox = nullptr;
    QLineEdit* intervalBox = nullptr;
    QPushButton* startButton = nullptr;
    QPushButton* stopButton = nullptr;
    Label* voteCountLabel = nullptr;
    Label* elapsedTimeLabel = nullptr;
    Label* simulatedAddressLabel = nullptr;
    Label* statusLabel = nullptr;
    ProgressBar* progressBar = nullptr;
    PicturePane* picturePane = nullptr;
    Timer* clockTimer = nullptr;     // ticks the elapsed-time clock
    Timer* nextCycleTimer = nullptr; // starts the next cycle, once
    Timer* progressTimer = nullptr;  // ticks the progress bar
    Timer* waitTimer = nullptr;      // ends a wait; its tag holds the wait's state

    // Whether the run goes on after the cycle under way: Stop is enabled while it does,
    // and the user sees exactly that.
    [[nodiscard]] bool runContinues() const { return stopButton->isEnabled(); }
};

} // namespace zembrac
