#include "runcontrol.h"

#include "elapsedclock.h"
#include "inputchecks.h"
#include "votecycle.h"

#include "platform/datetimetext.h"
#include "platform/label.h"
#include "platform/timer.h"
#include "platform/toolkit.h"

#include <QLineEdit>
#include <QPushButton>

namespace zembrac {

RunControl::RunControl(const SimulationControls& controls, RunState& run, const Toolkit& toolkit,
                       VoteCycle& cycle, QWidget* window, InputPlaceholders placeholders)
    : m_controls(controls)
    , m_placeholders(std::move(placeholders))
    , m_run(run)
    , m_toolkit(toolkit)
    , m_cycle(cycle)
    , m_window(window)
{
}

void RunControl::Command1_Click()
{
    if (!CheckInputs())
        return;
    m_controls.Command2->setEnabled(true);
    m_run.StartTime = dateTimeText(m_toolkit.time.now());
    m_controls.miaoz->setEnabled(true);
    m_cycle.runCycleQuietly();
}

void RunControl::Command2_Click()
{
    m_controls.Command2->setEnabled(false);
    m_controls.miaoz->setEnabled(false);
    m_controls.qd->setEnabled(false);
    m_controls.Label15->setCaption(QStringLiteral("暂停中..."));
}

void RunControl::miaoz_Timer()
{
    const qint64 elapsed = secondsBetween(parseDateTimeText(m_run.StartTime), m_toolkit.time.now());
    m_controls.Label11->setCaption(elapsedCaption(elapsed));
}

bool RunControl::CheckInputs()
{
    const auto problem = firstInputProblem({.account = m_controls.t1->text(),
                                            .address = m_controls.t2->text(),
                                            .option = m_controls.t3->text(),
                                            .interval = m_controls.t4->text()},
                                           m_placeholders);
    if (problem) {
        m_toolkit.messages.showError(m_window, QStringLiteral("提示"), *problem);
        return false;
    }
    return true;
}

} // namespace zembrac
