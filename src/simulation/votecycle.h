#pragma once

#include "runstate.h"
#include "simulationcontrols.h"

#include <QColor>
#include <QString>

namespace zembrac {

struct Toolkit;

// Cycles nest when Start is clicked during a wait; beyond this depth a cycle that would
// nest further does not run (the cycles under way carry the run on).
inline constexpr int maxNestedCycles = 64;

// The wait timer's interval for the text of the interval box: seconds × 1000 to the
// nearest millisecond (halves to even), kept within what a timer takes, 1 ms to
// INT_MAX ms, so every wait ends and no interval fails to set.
[[nodiscard]] int waitIntervalMs(const QString& intervalText);

// One simulated vote: address, status lines, a run of the progress bar that counts the
// vote, two pictures and two paced waits; and the ticks that drive it.
class VoteCycle final {
public:
    VoteCycle(const SimulationControls& controls, RunState& run, const Toolkit& toolkit,
              QString contactAccount);
    Q_DISABLE_COPY_MOVE(VoteCycle)

    // Returns after the cycle's second wait; arms qd at the end while Stop is enabled.
    void runVoteCycle();
    // Runs runVoteCycle; a failure inside it ends that cycle quietly.
    void runCycleQuietly();

    void nextCycleTick();
    void progressTick();
    void waitTick();

private:
    void waitInterval();
    void showStatus(const QColor& colour, const QString& caption);
    [[nodiscard]] QString picturePath(const char* name) const;

    const SimulationControls& m_controls;
    RunState& m_run;
    const Toolkit& m_toolkit;
    QString m_contactAccount;
    int m_nestedCycles = 0;
};

} // namespace zembrac
