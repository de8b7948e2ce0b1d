/*
 * Wraps a real time base so that the timers it hands out log their starts and expiries, while
 * clock readings and event processing pass straight through. Creating a timer opens a log, and
 * both the returned backend and its expiry callback write to that log by index. One stopwatch,
 * started in the constructor, stamps both kinds of entry, so they can be compared directly. The
 * object must outlive its timers, which refer back to it.
 */
#pragma once

#include "time/realtimebase.h"

#include <QElapsedTimer>

#include <vector>

// Real timers and clock, with every timer's starts and expiries recorded in milliseconds
// since construction. Timers are numbered in the order they were created.
class RecordingTimeBase final : public zembrac::TimeBase {
public:
    struct Start {
        double atMs;
        int intervalMs;
    };
    struct Log {
        std::vector<Start> starts;
        std::vector<double> expiries;
    };

    RecordingTimeBase() { m_clock.start(); }
    // Backends and expiry callbacks hold this object's address, so it must stay in place.
    Q_DISABLE_COPY_MOVE(RecordingTimeBase)

    [[nodiscard]] const Log& log(std::size_t timer) const { return m_logs.at(timer); }
    [[nodiscard]] double elapsedMs() const { return m_clock.nsecsElapsed() / 1e6; }

    [[nodiscard]] QDateTime now() const override { return m_real.now(); }
    [[nodiscard]] float timeOfDaySeconds() const override { return m_real.timeOfDaySeconds(); }
    void processPendingEvents() override { m_real.processPendingEvents(); }
    [[nodiscard]] std::unique_ptr<zembrac::TimerBackend>
    createTimerBackend(std::function<void()> onExpiry) override
    {
        // An index stays valid when a later timer makes the vector reallocate; a reference to the
        // log would not.
        const std::size_t index = m_logs.size();
        m_logs.emplace_back();
        auto real = m_real.createTimerBackend([this, index, onExpiry = std::move(onExpiry)] {
            // Stamped before the callback runs, so the callback's own work does not delay the
            // recorded time.
            m_logs[index].expiries.push_back(elapsedMs());
            onExpiry();
        });
        return std::make_unique<Recording>(*this, index, std::move(real));
    }

private:
    class Recording final : public zembrac::TimerBackend {
    public:
        Recording(RecordingTimeBase& base, std::size_t index,
                  std::unique_ptr<zembrac::TimerBackend> real)
            : m_base(base)
            , m_index(index)
            , m_real(std::move(real))
        {
        }
        Q_DISABLE_COPY_MOVE(Recording)

        void start(int intervalMs) override
        {
            // Each restart adds an entry; stops are not recorded.
            m_base.m_logs[m_index].starts.push_back({m_base.elapsedMs(), intervalMs});
            m_real->start(intervalMs);
        }
        void stop() override { m_real->stop(); }

    private:
        RecordingTimeBase& m_base;
        std::size_t m_index;
        std::unique_ptr<zembrac::TimerBackend> m_real;
    };

    zembrac::RealTimeBase m_real;
    QElapsedTimer m_clock;
    std::vector<Log> m_logs;
};
