#pragma once

#include "timebase.h"

#include <QString>

#include <functional>
#include <memory>

namespace zembrac {

// A window timer: interval in milliseconds, enabled switch, free tag text and a tick
// handler. It ticks once per interval while enabled with an interval above 0; an
// interval of 0 (or below) keeps an enabled timer silent.
//
// Setting the interval of an enabled timer starts its countdown over, even when the
// value is unchanged. Enabling a timer that is already enabled changes nothing.
class Timer final {
public:
    Timer(TimeBase& timeBase, QString name, int intervalMs, bool enabled);
    Q_DISABLE_COPY_MOVE(Timer)

    [[nodiscard]] const QString& objectName() const { return m_name; }

    [[nodiscard]] int interval() const { return m_intervalMs; }
    void setInterval(int intervalMs);
    [[nodiscard]] bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    [[nodiscard]] const QString& tag() const { return m_tag; }
    void setTag(const QString& tag) { m_tag = tag; }

    void setTickHandler(std::function<void()> handler) { m_handler = std::move(handler); }

private:
    void restartCountdown();

    QString m_name;
    int m_intervalMs = 0;
    bool m_enabled = false;
    QString m_tag;
    std::function<void()> m_handler;
    std::unique_ptr<TimerBackend> m_backend;
};

} // namespace zembrac
