#pragma once

#include "time/timebase.h"

#include <QtGlobal>

#include <functional>
#include <limits>
#include <map>
#include <optional>

namespace zembrac {

// A deterministic clock for tests. Time stands still until events are pumped with nothing
// due; the pump then jumps to the next deadline and fires what is due there. Timers and
// scripted user actions share one queue, ordered by deadline and then by arming order.
class VirtualTimeBase final : public TimeBase {
public:
    explicit VirtualTimeBase(QDateTime origin = QDateTime(QDate(2026, 12, 16), QTime(14, 5, 9)));
    ~VirtualTimeBase() override;
    Q_DISABLE_COPY_MOVE(VirtualTimeBase)

    [[nodiscard]] qint64 elapsedMs() const { return m_nowMs; }

    // Runs action at virtual instant atMs (from the origin), nested inside whatever is
    // pumping events then, exactly where a real click or key press would land.
    void at(qint64 atMs, std::function<void()> action);
    // Pumps at the top level until the clock reaches untilMs. Handlers that wait inside
    // may carry the clock past it.
    void runUntil(qint64 untilMs);
    // Any pump after this instant, or after this many instants, aborts the test run: a
    // program fault then shows as a failure, never as a hung test.
    void setBounds(qint64 lastMs, qint64 maxInstants);

    [[nodiscard]] QDateTime now() const override;
    [[nodiscard]] float timeOfDaySeconds() const override;
    void processPendingEvents() override;
    [[nodiscard]] std::unique_ptr<TimerBackend>
    createTimerBackend(std::function<void()> onExpiry) override;

private:
    friend class VirtualTimerBackend;

    struct Entry {
        std::function<void()> action;
        qint64 dueMs = 0;
        quint64 order = 0;
        bool scripted = false; // a one-shot user action, not a timer
        int periodMs = 0;
        bool armed = false;
        quint64 arming = 0;        // bumped by every start, so a restart is a new arming
        quint64 runningArming = 0; // arming whose handler is on the stack, 0 if none
    };

    int addEntry(Entry entry);
    void arm(int id, int periodMs);
    void disarm(int id);
    void removeEntry(int id);
    // The armed entry due first (by deadline, then arming order) if it is due by untilMs.
    [[nodiscard]] std::optional<int>
    firstDue(qint64 untilMs = std::numeric_limits<qint64>::max()) const;
    void fireDueAt(qint64 instantMs);
    void fire(int id);
    void deliverQtEvents();

    QDateTime m_origin;
    qint64 m_nowMs = 0;
    qint64 m_lastMs = 7LL * 24 * 3600 * 1000;
    qint64 m_maxInstants = 10'000'000;
    qint64 m_instants = 0;
    quint64 m_nextOrder = 1;
    int m_nextId = 1;
    std::map<int, Entry> m_entries;
};

} // namespace zembrac
