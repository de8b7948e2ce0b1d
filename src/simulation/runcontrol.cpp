#include "runcontrol.h"

#include "core/cyclesteps.h"
#include "core/inputchecks.h"
#include "votecycle.h"

#include "simulation/platformservices.h"
#include "time/timer.h"
#include "widgets/label.h"

#include <QLineEdit>
#include <QPushButton>

namespace zembrac {

RunControl::RunControl(const SimulationControls& controls, RunModel& run,
                       const PlatformServices& services, VoteCycle& cycle, QWidget* window,
                       InputPlaceholders placeholders)
    : m_controls(controls)
    , m_placeholders(std::move(placeholders))
    , m_run(run)
    , m_services(services)
    , m_cycle(cycle)
    , m_window(window)
{
}

void RunControl::startClicked()
{
    if (!checkInputs())
        return;
    m_controls.stopButton->setEnabled(true);
    m_run.start(m_services.time.now());
    m_controls.clockTimer->setEnabled(true);
    m_cycle.resumeStatus();
    m_cycle.runCycleQuietly();
}

void RunControl::stopClicked()
{
    // A disabled Stop would hand the focus on to Exit, where the next Enter or Space
    // would end the program: it goes back to Start instead.
    QPushButton* stop = m_controls.stopButton;
    if (stop->window()->focusWidget() == stop)
        m_controls.startButton->setFocus(Qt::OtherFocusReason);
    stop->setEnabled(false);
    m_controls.clockTimer->setEnabled(false);
    m_controls.nextCycleTimer->setEnabled(false);
    m_controls.statusLabel->setCaption(pausedCaption());
}

void RunControl::clockTick()
{
    m_controls.elapsedTimeLabel->setCaption(m_run.elapsedCaptionAt(m_services.time.now()));
}

bool RunControl::checkInputs()
{
    const auto problem = firstInputProblem({.account = m_controls.accountBox->text(),
                                            .address = m_controls.addressBox->text(),
                                            .option = m_controls.optionBox->text(),
                                            .interval = m_controls.intervalBox->text()},
                                           m_placeholders);
    if (problem) {
        m_services.messages.showError(m_window, QStringLiteral("提示"), *problem);
        return false;
    }
    return true;
}

} // namespace zembrac
