#pragma once

#include "core/inputchecks.h"
#include "core/runmodel.h"
#include "simulationcontrols.h"

class QWidget;

namespace zembrac {

struct PlatformServices;
class VoteCycle;

// Start, Stop and the elapsed-time clock.
class RunControl final {
public:
    RunControl(const SimulationControls& controls, RunModel& run, const PlatformServices& services,
               VoteCycle& cycle, QWidget* window, InputPlaceholders placeholders);
    Q_DISABLE_COPY_MOVE(RunControl)

    void startClicked();
    void stopClicked();
    void clockTick();

private:
    // Shows the first problem with the inputs in a message box; true when there is none.
    [[nodiscard]] bool checkInputs();

    const SimulationControls& m_controls;
    InputPlaceholders m_placeholders;
    RunModel& m_run;
    const PlatformServices& m_services;
    VoteCycle& m_cycle;
    QWidget* m_window;
};

} // namespace zembrac
