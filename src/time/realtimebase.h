#pragma once

#include "timebase.h"

namespace zembrac {

// Qt's precise timers, the system clock and Qt's event loop.
class RealTimeBase final : public TimeBase {
public:
    RealTimeBase() = default;
    Q_DISABLE_COPY_MOVE(RealTimeBase)

    [[nodiscard]] QDateTime now() const override;
    [[nodiscard]] float timeOfDaySeconds() const override;
    void processPendingEvents() override;
    [[nodiscard]] std::unique_ptr<TimerBackend>
    createTimerBackend(std::function<void()> onExpiry) override;
};

} // namespace zembrac
