#include "votecycle.h"

#include "core/buildfacts.h"
#include "core/cyclesteps.h"
#include "core/simulatedaddress.h"
#include "core/waitflag.h"
#include "look/statusshade.h"
#include "simulation/platformservices.h"
#include "text/numbers.h"
#include "time/timer.h"
#include "widgets/label.h"
#include "widgets/picturepane.h"
#include "widgets/progressbar.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>

#include <exception>

namespace zembrac {

namespace {

// The wait flag lives in the wait timer's tag text.
void setWaitFlag(Timer& waitTimer, WaitFlag flag)
{
    waitTimer.setTag(waitFlagText(flag));
}

WaitFlag waitFlag(const Timer& waitTimer)
{
    return waitFlagOf(waitTimer.tag());
}

} // namespace

VoteCycle::VoteCycle(const SimulationControls& controls, RunModel& run,
                     const PlatformServices& services, QString contactAccount)
    : m_controls(controls)
    , m_run(run)
    , m_services(services)
    , m_contactAccount(std::move(contactAccount))
{
}

void VoteCycle::runVoteCycle()
{
    if (m_nestedCycles >= maxNestedCycles)
        return;
    ++m_nestedCycles;
    const auto unnest = qScopeGuard([this] { --m_nestedCycles; });

    m_services.random.reseed(m_services.time.timeOfDaySeconds());
    m_controls.simulatedAddressLabel->setCaption(drawSimulatedAddress(m_services.random));
    showStatus(loadingStatus(m_run.voteCount()));
    m_controls.progressBar->setValueF(static_cast<float>(m_run.beginProgress()));
    m_controls.progressTimer->setEnabled(true);
    showStatus(contactStatus(m_run.voteCount(), m_contactAccount));

    waitInterval();
    m_controls.picturePane->navigate(picturePath(buildfacts::loadingPicture));
    showStatus(connectingStatus(m_run.voteCount()));

    waitInterval();
    if (m_controls.runContinues())
        m_controls.nextCycleTimer->setEnabled(true);
}

void VoteCycle::runCycleQuietly()
{
    try {
        runVoteCycle();
    } catch (const std::exception&) {
        // The failing step ends the cycle; nothing is reported and the run state stays
        // as the cycle left it.
    }
}

void VoteCycle::resumeStatus()
{
    if (m_controls.statusLabel->text() == pausedCaption())
        showStatus(resumedStatus(m_run.voteCount(), m_contactAccount));
}

void VoteCycle::nextCycleTick()
{
    m_controls.nextCycleTimer->setEnabled(false);
    runCycleQuietly();
}

void VoteCycle::progressTick()
{
    const ProgressStep step = m_run.tickProgress();
    m_controls.progressBar->setValueF(static_cast<float>(step.progress));
    if (!step.countedVotes)
        return;
    m_controls.picturePane->navigate(picturePath(buildfacts::countedPicture));
    m_controls.voteCountLabel->setCaption(decimalText(*step.countedVotes));
    m_controls.progressTimer->setEnabled(false);
}

void VoteCycle::waitTick()
{
    setWaitFlag(*m_controls.waitTimer, WaitFlag::Over);
    m_controls.waitTimer->setEnabled(false);
}

void VoteCycle::waitInterval()
{
    Timer& waitTimer = *m_controls.waitTimer;
    waitTimer.setInterval(waitIntervalMs(m_controls.intervalBox->text()));
    waitTimer.setEnabled(true);
    setWaitFlag(waitTimer, WaitFlag::Pending);
    // Every handler, Start included, can run nested in here. A nested wait's tick ends
    // only the innermost wait; this one then finds the flag changed and ends at once.
    while (waitFlag(waitTimer) == WaitFlag::Pending)
        m_services.time.processPendingEvents();
}

void VoteCycle::showStatus(const std::optional<StatusLine>& line)
{
    if (!line)
        return;
    m_controls.statusLabel->setTextColour(statusShade(line->colour));
    m_controls.statusLabel->setCaption(line->caption);
}

QString VoteCycle::picturePath(const char* name) const
{
    // Without a folder that can be named, the pane shows a blank page, as for a missing
    // picture.
    if (!m_services.programFolder)
        return blankPage();
    return *m_services.programFolder + QLatin1Char('/') + QLatin1String(name);
}

} // namespace zembrac
