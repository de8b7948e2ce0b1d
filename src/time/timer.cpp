/*
 * Keeps a backend's countdown in step with the interval and the enabled switch; each effective
 * change goes through restartCountdown.
 */
#include "timer.h"

namespace zembrac {

Timer::Timer(TimeBase& timeBase, QString name, int intervalMs, bool enabled)
    : m_name(std::move(name))
    , m_intervalMs(intervalMs)
    , m_enabled(enabled)
    , m_backend(timeBase.createTimerBackend([this] {
        // Looked up at each expiry, so a handler may be set or replaced while the countdown runs.
        if (m_handler)
            m_handler();
    }))
{
    restartCountdown();
}

void Timer::setInterval(int intervalMs)
{
    m_intervalMs = intervalMs;
    restartCountdown();
}

void Timer::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    restartCountdown();
}

void Timer::restartCountdown()
{
    if (m_enabled && m_intervalMs > 0)
        m_backend->start(m_intervalMs);
    else
        m_backend->stop();
}

} // namespace zembrac
