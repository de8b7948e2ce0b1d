#include "votecycle.h"

#include "simulatedaddress.h"

#include "platform/label.h"
#include "platform/numbers.h"
#include "platform/picturepane.h"
#include "platform/progressbar.h"
#include "platform/timer.h"
#include "platform/toolkit.h"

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
    const double ms = roundHalfEven(LeadingNumber(intervalText) * 1000.0);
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

void VoteCycle::RunVoteCycle()
{
    if (m_nestedCycles >= maxNestedCycles)
        return;
    ++m_nestedCycles;
    const auto unnest = qScopeGuard([this] { --m_nestedCycles; });

    m_toolkit.random.reseed(m_toolkit.time.timeOfDaySeconds());
    m_controls.Label13->setCaption(drawSimulatedAddress(m_toolkit.random));
    if (m_run.VoteCount < votesBeforeContact)
        showStatus(green, QStringLiteral("正在加载活动页面..."));
    m_controls.pbr1->setValueF(1.0f);
    m_run.ProgressCount = 1;
    m_controls.pbr->setEnabled(true);
    if (m_run.VoteCount == votesBeforeContact)
        showStatus(red, QStringLiteral("投票设置有误或软件不适用，请联系QQ:") + m_contactAccount);

    WaitInterval();
    m_controls.WebBrowser1->Navigate(picturePath("/ua/12.png"));
    if (m_run.VoteCount < votesBeforeContact)
        showStatus(blue, QStringLiteral("正在连接公众号..."));

    WaitInterval();
    if (m_controls.runContinues())
        m_controls.qd->setEnabled(true);
}

void VoteCycle::runCycleQuietly()
{
    try {
        RunVoteCycle();
    } catch (const std::exception&) {
        // The failing step ends the cycle; nothing is reported and the run state stays
        // as the cycle left it.
    }
}

void VoteCycle::qd_Timer()
{
    m_controls.qd->setEnabled(false);
    runCycleQuietly();
}

void VoteCycle::pbr_Timer()
{
    ++m_run.ProgressCount;
    m_controls.pbr1->setValueF(static_cast<float>(m_run.ProgressCount));
    if (m_run.ProgressCount != fullProgress)
        return;
    m_controls.WebBrowser1->Navigate(picturePath("/ua/22.png"));
    // The counter holds at its largest value rather than wrapping to a negative count.
    if (m_run.VoteCount < std::numeric_limits<qint16>::max())
        ++m_run.VoteCount;
    m_controls.Label9->setCaption(decimalText(m_run.VoteCount));
    m_controls.pbr->setEnabled(false);
}

void VoteCycle::yc_Timer()
{
    setWaitState(*m_controls.yc, WaitState::Over);
    m_controls.yc->setEnabled(false);
}

void VoteCycle::WaitInterval()
{
    Timer& yc = *m_controls.yc;
    yc.setInterval(waitIntervalMs(m_controls.t4->text()));
    yc.setEnabled(true);
    setWaitState(yc, WaitState::Pending);
    // Every handler, Start included, can run nested in here. A nested wait's tick ends
    // only the innermost wait; this one then finds the flag changed and ends at once.
    while (waitState(yc) == WaitState::Pending)
        m_toolkit.time.processPendingEvents();
}

void VoteCycle::showStatus(const QColor& colour, const QString& caption)
{
    m_controls.Label15->setTextColour(colour);
    m_controls.Label15->setCaption(caption);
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
