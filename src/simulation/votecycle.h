#pragma once

#include "core/cyclesteps.h"
#include "core/runmodel.h"
#include "simulationcontrols.h"

#include <QString>

#include <optional>

namespace zembrac {

struct PlatformServices;

// Cycles nest when Start is clicked during a wait; beyond this depth a cycle that would
// nest further does not run (the cycles under way carry the run on).
inline constexpr int maxNestedCycles = 64;

// One simulated vote: address, status lines, a run of the progress bar that counts the
// vote, two pictures and two paced waits; and the ticks that drive it.
class VoteCycle final {
public:
    VoteCycle(const SimulationControls& controls, RunModel& run, const PlatformServices& services,
              QString contactAccount);
    Q_DISABLE_COPY_MOVE(VoteCycle)

    // Returns after the cycle's second wait; arms the next-cycle timer at the end while Stop
    // is enabled.
    void runVoteCycle();
    // Runs runVoteCycle; a failure inside it ends that cycle quietly.
    void runCycleQuietly();
    // As a run starts: where the status line still says the run is paused and no cycle
    // will write it, the line the run shows instead.
    void resumeStatus();

    void nextCycleTick();
    void progressTick();
    void waitTick();

private:
    void waitInterval();
    void showStatus(const std::optional<StatusLine>& line);
    [[nodiscard]] QString picturePath(const char* name) const;

    const SimulationControls& m_controls;
    RunModel& m_run;
    const PlatformServices& m_services;
    QString m_contactAccount;
    int m_nestedCycles = 0;
};

} // namespace zembrac
