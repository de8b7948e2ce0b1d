/*
 * Runs timers and scripted actions on a clock that moves only when events are pumped. Timer
 * backends and scripted actions share one table of entries, ordered by due time and then by the
 * order of scheduling. Each pump delivers Qt's events, jumps the clock to the earliest entry and
 * fires what is due there; handlers may pump again from inside.
 */
#include "virtualtimebase.h"

#include <QCoreApplication>

#include <tuple>

namespace zembrac {

class VirtualTimerBackend final : public TimerBackend {
public:
    VirtualTimerBackend(VirtualTimeBase& base, std::function<void()> onExpiry)
        : m_base(base)
        , m_id(base.addEntry({.action = std::move(onExpiry)}))
    {
    }
    ~VirtualTimerBackend() override { m_base.removeEntry(m_id); }
    Q_DISABLE_COPY_MOVE(VirtualTimerBackend)

    void start(int intervalMs) override { m_base.arm(m_id, intervalMs); }
    void stop() override { m_base.disarm(m_id); }

private:
    // The base must outlive its backends, as their destructors call into it.
    VirtualTimeBase& m_base;
    int m_id;
};

VirtualTimeBase::VirtualTimeBase(QDateTime origin)
    : m_origin(std::move(origin))
{
}

VirtualTimeBase::~VirtualTimeBase() = default;

void VirtualTimeBase::at(qint64 atMs, std::function<void()> action)
{
    const int id = addEntry({.action = std::move(action), .scripted = true});
    Entry& entry = m_entries.at(id);
    entry.dueMs = atMs;
    entry.order = m_nextOrder++;
    entry.armed = true;
}

void VirtualTimeBase::runUntil(qint64 untilMs)
{
    // Looked up afresh after each instant, since handlers may schedule more before untilMs.
    while (firstDue(untilMs))
        processPendingEvents();
    m_nowMs = std::max(m_nowMs, untilMs);
    deliverQtEvents();
}

void VirtualTimeBase::setBounds(qint64 lastMs, qint64 maxInstants)
{
    m_lastMs = lastMs;
    m_maxInstants = maxInstants;
}

QDateTime VirtualTimeBase::now() const
{
    const QDateTime current = m_origin.addMSecs(m_nowMs);
    // Cut to whole seconds: 12:00:01.200 reads as 12:00:01.000.
    return current.addMSecs(-(current.time().msec()));
}

float VirtualTimeBase::timeOfDaySeconds() const
{
    constexpr qint64 msPerDay = 24LL * 3600 * 1000;
    // Wraps at midnight: an origin of 23:59:59 with 2000 ms elapsed gives 1 second.
    const qint64 ms = (m_origin.time().msecsSinceStartOfDay() + m_nowMs) % msPerDay;
    return static_cast<float>(ms) / 1000.0f;
}

void VirtualTimeBase::processPendingEvents()
{
    // Delivered before the queue is read, because a posted event may start or stop a timer.
    deliverQtEvents();
    if (++m_instants > m_maxInstants)
        qFatal("virtual time: more than %lld instants processed", m_maxInstants);
    const auto next = firstDue();
    if (!next)
        qFatal("virtual time: nothing is scheduled, the program would block for ever");
    const qint64 dueMs = m_entries.at(*next).dueMs;
    // An entry already overdue fires at the present instant; the clock never turns back.
    if (dueMs > m_nowMs) {
        if (dueMs > m_lastMs)
            qFatal("virtual time: the run went past its last instant %lld ms", m_lastMs);
        m_nowMs = dueMs;
    }
    fireDueAt(m_nowMs);
}

std::unique_ptr<TimerBackend> VirtualTimeBase::createTimerBackend(std::function<void()> onExpiry)
{
    return std::make_unique<VirtualTimerBackend>(*this, std::move(onExpiry));
}

int VirtualTimeBase::addEntry(Entry entry)
{
    const int id = m_nextId++;
    m_entries.emplace(id, std::move(entry));
    return id;
}

void VirtualTimeBase::arm(int id, int periodMs)
{
    Entry& entry = m_entries.at(id);
    entry.periodMs = periodMs;
    entry.dueMs = m_nowMs + periodMs;
    entry.order = m_nextOrder++;
    entry.armed = true;
    // Marks a new start, which lets fire() tell a restarted timer from one still inside its
    // handler.
    ++entry.arming;
}

void VirtualTimeBase::disarm(int id)
{
    m_entries.at(id).armed = false;
}

void VirtualTimeBase::removeEntry(int id)
{
    m_entries.erase(id);
}

std::optional<int> VirtualTimeBase::firstDue(qint64 untilMs) const
{
    std::optional<int> first;
    const Entry* earliest = nullptr;
    for (const auto& [id, entry] : m_entries) {
        if (entry.armed && entry.dueMs <= untilMs &&
            (!earliest ||
             std::tie(entry.dueMs, entry.order) < std::tie(earliest->dueMs, earliest->order))) {
            earliest = &entry;
            first = id;
        }
    }
    return first;
}

void VirtualTimeBase::fireDueAt(qint64 instantMs)
{
    while (const auto id = firstDue(instantMs))
        fire(*id);
}

void VirtualTimeBase::fire(int id)
{
    Entry& entry = m_entries.at(id);
    if (entry.scripted) {
        // Taken out and erased first, so a pump nested in the action cannot run it twice.
        const std::function<void()> action = std::move(entry.action);
        m_entries.erase(id);
        action();
        return;
    }

    // Reschedule before the handler runs, so pumps nested in it see a consistent queue.
    entry.dueMs += entry.periodMs;
    // With a period of 100, a due time of 200 handled at 350 moves to 450, not to 300, which has
    // passed.
    if (entry.dueMs <= m_nowMs)
        entry.dueMs = m_nowMs + entry.periodMs;
    entry.order = m_nextOrder++;

    // Like Qt: a timer does not re-enter its own handler from a nested pump, unless it
    // was stopped and started again inside it.
    if (entry.runningArming == entry.arming)
        return;
    // If a handler started under arming 1 restarts its timer, a nested expiry runs under 2 and
    // puts 1 back when it ends.
    const quint64 outerArming = entry.runningArming;
    entry.runningArming = entry.arming;
    // A copy, since the handler may destroy its own timer and the entry with it; hence the fresh
    // lookup afterwards.
    const std::function<void()> action = entry.action;
    action();
    if (const auto it = m_entries.find(id); it != m_entries.end())
        it->second.runningArming = outerArming;
}

void VirtualTimeBase::deliverQtEvents()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

} // namespace zembrac
