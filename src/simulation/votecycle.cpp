#include "votecycle.h"

#include "simulatedaddress.h"

#include "simulation/toolkit.h"
#include "text/numbers.h"
#include "time/timer.h"
#include "widgets/label.h"
#include "widgets/picturepane.h"
#include "widgets/progressbar.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>

#include <algorithm>
#include <climits>
#include <exception>
#include <limits>

namespace zembrac {

namespace {

const QColor green(0, 255, 0);
const QColor blue(0, 0, 255);
const QColor red(255, 0, 0);

// The state of the waits under way, kept in the wait timer's tag: every wait, nested or
// not, sees the same flag.
enum class WaitState { Pending, Over };

void setWaitState(Timer& waitTimer, WaitState state)
{
    waitTimer.setTag(state == WaitState::Pending ? QStringLiteral("P") : QStringLiteral("R"));
}

WaitState waitState(const Timer& waitTimer)
{
    return waitTimer.tag() == QLatin1String("P") ? WaitState::Pending : WaitState::Over;
}

constexpr qint16 votesBeforeContact = 3;
constexpr qint16 fullProgress = 100;

} // namespace

int waitIntervalMs(const QString& intervalText)
{
    const double ms = roundHalfEven(leadingNumber(intervalText) * 1000.0);
    return static_cast<int>(std::clamp(ms, 1.0, static_cast<double>(INT_MAX)));
}

VoteCycle::VoteCycle(const SimulationControls& controls, RunState& run, const Toolkit& toolkit,
                     QString contactAccount)
    : m_controls(controls)
    , m_run(run)
    , m_toolkit(toolkit)
    , m_contactAccount(std::move(contactAccount))
{
}

void VoteCycle::runVoteCycle()
{
    if (m_nestedCycles >= maxNestedCycles)
        return;
    ++m_nestedCycles;
    const auto unnest = qScopeGuard([this] { --m_nestedCycles; });

    m_toolkit.random.reseed(m_toolkit.time.timeOfDaySeconds());
    m_controls.simulatedAddressLabel->setCaption(drawSimulatedAddress(m_toolkit.random));
    if (m_run.voteCount < votesBeforeContact)
        showStatus(green, QStringLiteral("正在加载活动页面..."));
    m_controls.progressBar->setValueF(1.0f);
    m_run.progressCount = 1;
    m_controls.progressTimer->setEnabled(true);
    if (m_run.voteCount == votesBeforeContact)
        showStatus(red, QStringLiteral("投票设置有误或软件不适用，请联系QQ:") + m_contactAccount);

    waitInterval();
    m_controls.picturePane->navigate(picturePath("/ua/12.png"));
    if (m_run.voteCount < votesBeforeContact)
        showStatus(blue, QStringLiteral("正在连接公众号..."));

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

void VoteCycle::nextCycleTick()
{
    m_controls.nextCycleTimer->setEnabled(false);
    runCycleQuietly();
}

void VoteCycle::progressTick()
{
    ++m_run.progressCount;
    m_controls.progressBar->setValueF(static_cast<float>(m_run.progressCount));
    if (m_run.progressCount != fullProgress)
        return;
    m_controls.picturePane->navigate(picturePath("/ua/22.png"));
    // The counter holds at its largest value rather than wrapping to a negative count.
    if (m_run.voteCount < std::numeric_limits<qint16>::max())
        ++m_run.voteCount;
    m_controls.voteCountLabel->setCaption(decimalText(m_run.voteCount));
    m_controls.progressTimer->setEnabled(false);
}

void VoteCycle::waitTick()
{
    setWaitState(*m_controls.waitTimer, WaitState::Over);
    m_controls.waitTimer->setEnabled(false);
}

void VoteCycle::waitInterval()
{
    Timer& waitTimer = *m_controls.waitTimer;
    waitTimer.setInterval(waitIntervalMs(m_controls.intervalBox->text()));
    waitTimer.setEnabled(true);
    setWaitState(waitTimer, WaitState::Pending);
    // Every handler, Start included, can run nested in here. A nested wait's tick ends
    // only the innermost wait; this one then finds the flag changed and ends at once.
    while (waitState(waitTimer) == WaitState::Pending)
        m_toolkit.time.processPendingEvents();
}

void VoteCycle::showStatus(const QColor& colour, const QString& caption)
{
    m_controls.statusLabel->setTextColour(colour);
    m_controls.statusLabel->setCaption(caption);
}

QString VoteCycle::picturePath(const char* name) const
{
    // Without a folder that can be named, the pane shows a blank page, as for a missing
    // picture.
    if (!m_toolkit.programFolder)
        return QStringLiteral("about:blank");
    return *m_toolkit.programFolder + QLatin1String(name);
}

} // namespace zembrac
