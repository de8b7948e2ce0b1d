/*
 * Supplies real time to the program: clock readings from the system, event handling through
 * waitForAndProcessEvents, and countdowns that each own a QTimer.
 */
#include "realtimebase.h"

#include "eventpump.h"

#include <QTimer>

namespace zembrac {

namespace {

class QtTimerBackend final : public TimerBackend {
public:
    explicit QtTimerBackend(std::function<void()> onExpiry)
    {
        // Coarse timers drift by several percent per tick at 1000 ms.
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, std::move(onExpiry));
    }
    Q_DISABLE_COPY_MOVE(QtTimerBackend)

    void start(int intervalMs) override { m_timer.start(intervalMs); }
    void stop() override { m_timer.stop(); }

private:
    QTimer m_timer;
};

} // namespace

QDateTime RealTimeBase::now() const
{
    QDateTime current = QDateTime::currentDateTime();
    // The fields come from the single reading above, so they belong to one instant: 14:05:09.730
    // becomes 14:05:09.
    current.setTime(QTime(current.time().hour(), current.time().minute(), current.time().second()));
    return current;
}

float RealTimeBase::timeOfDaySeconds() const
{
    // Near midnight a float of this size has steps of about 0.008 s, coarser than the clock's
    // milliseconds.
    return static_cast<float>(QTime::currentTime().msecsSinceStartOfDay()) / 1000.0f;
}

void RealTimeBase::processPendingEvents()
{
    waitForAndProcessEvents();
}

std::unique_ptr<TimerBackend> RealTimeBase::createTimerBackend(std::function<void()> onExpiry)
{
    return std::make_unique<QtTimerBackend>(std::move(onExpiry));
}

} // namespace zembrac
