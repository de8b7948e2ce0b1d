#pragma once

#include <QDateTime>

#include <functional>
#include <memory>

namespace zembrac {

// The scheduling half of a timer: a countdown that calls back on every expiry.
class TimerBackend {
public:
    virtual ~TimerBackend() = default;
    // Starts the countdown afresh; interval is above 0.
    virtual void start(int intervalMs) = 0;
    virtual void stop() = 0;
};

// The one source of time and events for the program: every timer, every reading of the
// clock and every "process pending events" goes through it, so tests can swap in a
// virtual clock and run a whole timeline in milliseconds.
class TimeBase {
public:
    virtual ~TimeBase() = default;

    // Current local date and time, whole seconds.
    [[nodiscard]] virtual QDateTime now() const = 0;
    // Seconds since local midnight.
    [[nodiscard]] virtual float timeOfDaySeconds() const = 0;
    // Handles pending events; blocks until at least one is wanted, so a waiting caller
    // burns no CPU.
    virtual void processPendingEvents() = 0;
    [[nodiscard]] virtual std::unique_ptr<TimerBackend>
    createTimerBackend(std::function<void()> onExpiry) = 0;
};

} // namespace zembrac
