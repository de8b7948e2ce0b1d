// Timers on the virtual clock, and the real backend's agreement on restarts.

#include "support/virtualtimebase.h"
#include "time/realtimebase.h"
#include "time/timer.h"

#include <QElapsedTimer>
#include <QTest>

#include <algorithm>
#include <functional>

#include <vector>

using namespace zembrac;

class TestTimers final : public QObject {
    Q_OBJECT

private slots:
    void intervalZeroNeverTicks()
    {
        VirtualTimeBase time;
        Timer silent(time, QStringLiteral("yc"), 0, true);
        int ticks = 0;
        silent.setTickHandler([&] { ++ticks; });
        Timer marker(time, QStringLiteral("marker"), 5000, true);
        time.runUntil(10000);
        QCOMPARE(ticks, 0);
        QVERIFY(silent.isEnabled());
    }

    void tenMillisecondTimerTicks99TimesIn990Ms()
    {
        VirtualTimeBase time;
        Timer pbr(time, QStringLiteral("pbr"), 10, true);
        int ticks = 0;
        pbr.setTickHandler([&] { ++ticks; });
        time.runUntil(990);
        QCOMPARE(ticks, 99);
        QCOMPARE(time.elapsedMs(), 990);
    }

    void disabledTimerIsSilentAndTagIsFreeText()
    {
        VirtualTimeBase time;
        Timer qd(time, QStringLiteral("qd"), 1000, false);
        QCOMPARE(qd.tag(), QString());
        qd.setTag(QStringLiteral("P"));
        QCOMPARE(qd.tag(), QStringLiteral("P"));
        int ticks = 0;
        qd.setTickHandler([&] { ++ticks; });
        time.at(2500, [] {});
        time.runUntil(3000);
        QCOMPARE(ticks, 0);
        qd.setEnabled(true);
        time.runUntil(4000);
        QCOMPARE(ticks, 1);
    }

    // Setting the interval restarts the countdown, even with the same value; enabling an
    // enabled timer does not.
    void restartRules()
    {
        VirtualTimeBase time;
        Timer timer(time, QStringLiteral("yc"), 1000, true);
        std::vector<qint64> tickTimes;
        timer.setTickHandler([&] { tickTimes.push_back(time.elapsedMs()); });
        time.at(600, [&] { timer.setInterval(1000); });
        time.at(1800, [&] { timer.setEnabled(true); });
        time.at(2000, [&] { timer.setEnabled(false); });
        time.at(2300, [&] { timer.setEnabled(true); });
        time.runUntil(3400);
        QCOMPARE(tickTimes, (std::vector<qint64>{1600, 3300}));
    }

    void scriptedActionsAndTimersFireInDeadlineThenArmingOrder()
    {
        VirtualTimeBase time;
        std::vector<QString> order;
        time.at(1000, [&] { order.push_back(QStringLiteral("first")); });
        Timer timer(time, QStringLiteral("t"), 1000, true);
        timer.setTickHandler([&] { order.push_back(QStringLiteral("timer")); });
        time.at(1000, [&] { order.push_back(QStringLiteral("second")); });
        time.at(500, [&] { order.push_back(QStringLiteral("early")); });
        time.runUntil(1000);
        QCOMPARE(order, (std::vector<QString>{"early", "first", "timer", "second"}));
    }

    // Qt's re-entry rule, which the virtual clock imitates, held against both time bases:
    // a handler that pumps sees other timers tick, does not see its own timer again, and
    // sees it again once it stopped and started it inside.
    void reentryFollowsQtsRule_data()
    {
        QTest::addColumn<bool>("real");
        QTest::newRow("virtual time") << false;
        QTest::newRow("real time") << true;
    }

    void reentryFollowsQtsRule()
    {
        QFETCH(bool, real);
        VirtualTimeBase virtualTime;
        RealTimeBase realTime;
        QElapsedTimer realClock;
        realClock.start();
        TimeBase& time = real ? static_cast<TimeBase&>(realTime) : virtualTime;
        const auto elapsed = [&] { return real ? realClock.elapsed() : virtualTime.elapsedMs(); };
        // Pumps until the condition holds or the time is up (a loaded machine may be late).
        const auto pumpUntil = [&](qint64 untilMs, const std::function<bool()>& done) {
            while (elapsed() < untilMs && !done())
                time.processPendingEvents();
        };
        const auto never = [] { return false; };

        Timer outer(time, QStringLiteral("qd"), 100, true);
        Timer clock(time, QStringLiteral("miaoz"), 30, true);
        int outerTicks = 0;
        int clockTicks = 0;
        int clockTicksInside = 0;
        int outerTicksAfterPump = 0;
        int outerTicksAfterRestart = 0;
        int depth = 0;
        int deepest = 0;
        clock.setTickHandler([&] { ++clockTicks; });
        outer.setTickHandler([&] {
            ++outerTicks;
            deepest = std::max(deepest, ++depth);
            if (outerTicks == 1) {
                const int clockBefore = clockTicks;
                pumpUntil(elapsed() + 500, never);
                clockTicksInside = clockTicks - clockBefore;
                outerTicksAfterPump = outerTicks;
                outer.setEnabled(false);
                outer.setEnabled(true);
                pumpUntil(elapsed() + (real ? 5000 : 150), [&] { return outerTicks >= 2; });
                outerTicksAfterRestart = outerTicks;
            }
            --depth;
        });
        pumpUntil(real ? 20000 : 1000, [&] { return outerTicks >= 3; });
        outer.setEnabled(false);
        clock.setEnabled(false);

        QCOMPARE(outerTicksAfterPump, 1);    // skipped while its handler ran
        QCOMPARE(outerTicksAfterRestart, 2); // restarted inside: it may nest
        QCOMPARE(deepest, 2);
        QVERIFY(outerTicks >= 3); // and it goes on after the handler returns
        // From 100 to 600 ms a 30 ms timer ticks at 120, 150, ... 600: 17 times on time,
        // fewer on a loaded machine.
        if (real)
            QVERIFY2(clockTicksInside >= 4, qPrintable(QString::number(clockTicksInside)));
        else
            QCOMPARE(clockTicksInside, 17);
    }

    // The real backend agrees: setting the interval restarts an active countdown.
    void realTimerSetIntervalRestarts()
    {
        RealTimeBase time;
        Timer timer(time, QStringLiteral("yc"), 400, true);
        QElapsedTimer clock;
        clock.start();
        qint64 firedAt = -1;
        timer.setTickHandler([&] {
            if (firedAt < 0)
                firedAt = clock.elapsed();
            timer.setEnabled(false);
        });
        QTest::qWait(250);
        timer.setInterval(400);
        QTRY_VERIFY_WITH_TIMEOUT(firedAt >= 0, 5000);
        // Without the restart it would have fired at 400 ms.
        QVERIFY2(firedAt >= 640, qPrintable(QString::number(firedAt)));
    }
};

QTEST_MAIN(TestTimers)
#include "tst_timers.moc"
