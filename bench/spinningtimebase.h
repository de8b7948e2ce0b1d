#pragma once

#include "time/realtimebase.h"

#include <QCoreApplication>

// Real timers and clock, but "process pending events" returns at once when nothing is
// pending, so a wait spins: the literal reading of the wait, for comparison only.
class SpinningTimeBase final : public zembrac::TimeBase {
public:
    SpinningTimeBase() = default;
    Q_DISABLE_COPY_MOVE(SpinningTimeBase)

    [[nodiscard]] QDateTime now() const override { return m_real.now(); }
    [[nodiscard]] float timeOfDaySeconds() const override { return m_real.timeOfDaySeconds(); }
    void processPendingEvents() override { QCoreApplication::processEvents(QEventLoop::AllEvents); }
    [[nodiscard]] std::unique_ptr<zembrac::TimerBackend>
    createTimerBackend(std::function<void()> onExpiry) override
    {
        return m_real.createTimerBackend(std::move(onExpiry));
    }

private:
    zembrac::RealTimeBase m_real;
};
