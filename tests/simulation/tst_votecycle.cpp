// The run on the virtual clock: Start and Stop, the clock, the vote cycle, its paced
// waits and how cycles nest inside them.

#include "support/testservices.h"

#include "core/waitflag.h"
#include "simulation/votecycle.h"
#include "widgets/label.h"
#include "widgets/picturepane.h"
#include "widgets/progressbar.h"

#include <QTemporaryDir>

#include <climits>
#include <map>

using namespace zembrac;
using namespace zembrac::test;

namespace {

const QString loading = QStringLiteral("正在加载活动页面...");
const QString connecting = QStringLiteral("正在连接公众号...");
const QString contactMessage = QStringLiteral("投票设置有误或软件不适用，请联系QQ:0100001");
const QString paused = QStringLiteral("暂停中...");
const QColor green(0, 255, 0);
const QColor blue(0, 0, 255);
const QColor red(255, 0, 0);

// What the window shows at one instant.
struct Shot {
    QString address;
    QString status;
    QColor statusColour;
    QString votes;
    QString clock;
    QString picture; // file name the pane was last sent to
    int progress = 0;
    bool stopEnabled = false;
    bool clockRunning = false;
    bool nextCycleArmed = false;
    WaitFlag waitFlag = WaitFlag::Unset;
    qint16 voteCount = 0;
    std::size_t cyclesStarted = 0; // each cycle re-seeds the generator once
};

Shot shot(const VirtualWindow& w)
{
    auto* status = w.control<Role::StatusLabel>();
    return {
        .address = w.control<Role::SimulatedAddressLabel>()->text(),
        .status = status->text(),
        .statusColour = status->textColour(),
        .votes = w.control<Role::VoteCountLabel>()->text(),
        .clock = w.control<Role::ElapsedTimeLabel>()->text(),
        .picture = w.control<Role::PicturePane>()->address().section(u'/', -2),
        .progress = w.control<Role::ProgressBar>()->value(),
        .stopEnabled = w.control<Role::StopButton>()->isEnabled(),
        .clockRunning = w.timer(TimerRole::ClockTimer).isEnabled(),
        .nextCycleArmed = w.timer(TimerRole::NextCycleTimer).isEnabled(),
        .waitFlag = waitFlagOf(w.timer(TimerRole::WaitTimer).tag()),
        .voteCount = w.form->run().voteCount(),
        .cyclesStarted = w.random.seeds.size(),
    };
}

// The status line a test expects at an instant.
struct StatusAt {
    qint64 at = 0;
    QString status;
    QColor colour;
};

// Takes shots at the given instants while the run goes on.
class Recorder {
public:
    Recorder(VirtualWindow& window, std::initializer_list<qint64> instants)
    {
        for (qint64 at : instants)
            window.time.at(at, [this, &window, at] { shots[at] = shot(window); });
    }
    std::map<qint64, Shot> shots;
};

} // namespace

class TestVoteCycle final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { installFonts(); }
    // A run with the interval at 2 s, as the window's user sees it second by second.
    void typicalRunTimeline()
    {
        VirtualWindow w;
        w.fillValidInputs(QStringLiteral("2"));
        w.clickAt<Role::StartButton>(0);
        Recorder r(w, {0, 985, 995, 1001, 1999, 2001, 3999, 4001, 4999, 5001, 9600, 20000});
        w.stopThenRunOn(9500, 20000);
        const auto& s = r.shots;

        QVERIFY(s.at(0).address != QStringLiteral("192.168.1.1"));
        QCOMPARE(s.at(0).status, loading);
        QCOMPARE(s.at(0).statusColour, green);
        QCOMPARE(s.at(0).progress, 1);
        QCOMPARE(s.at(0).clock, QStringLiteral("00:00:00"));
        QCOMPARE(s.at(0).waitFlag, WaitFlag::Pending);
        QVERIFY(s.at(0).stopEnabled && s.at(0).clockRunning);

        QCOMPARE(s.at(985).progress, 99);
        QCOMPARE(s.at(985).votes, QString());
        QCOMPARE(s.at(995).progress, 100);
        QCOMPARE(s.at(995).votes, QStringLiteral("1"));
        QCOMPARE(s.at(995).picture, QStringLiteral("ua/22.png"));
        QCOMPARE(s.at(1001).clock, QStringLiteral("0:0:1"));

        QCOMPARE(s.at(1999).status, loading);
        QCOMPARE(s.at(2001).picture, QStringLiteral("ua/12.png"));
        QCOMPARE(s.at(2001).status, connecting);
        QCOMPARE(s.at(2001).statusColour, blue);
        QCOMPARE(s.at(2001).clock, QStringLiteral("0:0:2"));

        QVERIFY(!s.at(3999).nextCycleArmed);
        QVERIFY(s.at(4001).nextCycleArmed);
        QCOMPARE(s.at(4001).waitFlag, WaitFlag::Over);
        QCOMPARE(s.at(4999).address, s.at(0).address);

        QVERIFY(s.at(5001).address != s.at(0).address);
        QCOMPARE(s.at(5001).status, loading);
        QCOMPARE(s.at(5001).progress, 1);
        QVERIFY(!s.at(5001).nextCycleArmed);
        QCOMPARE(s.at(5001).clock, QStringLiteral("0:0:5"));

        QCOMPARE(s.at(9600).status, paused);
        QCOMPARE(s.at(9600).statusColour, blue); // Stop keeps the colour
        QVERIFY(!s.at(9600).stopEnabled && !s.at(9600).clockRunning);
        QCOMPARE(s.at(9600).clock, QStringLiteral("0:0:9"));
        QCOMPARE(s.at(20000).votes, QStringLiteral("2"));
        QCOMPARE(s.at(20000).address, s.at(9600).address);
        QCOMPARE(s.at(20000).clock, QStringLiteral("0:0:9"));
        QVERIFY(!s.at(20000).nextCycleArmed);
        QCOMPARE(w.random.seeds.size(), 2u);
    }

    // Green and blue for the first two cycles, green only in the third, red from the
    // fourth; the fifth leaves it; after Stop and Start the red line is back.
    void statusLineOverFiveCycles()
    {
        VirtualWindow w;
        w.fillValidInputs(QStringLiteral("2"));
        Recorder r(w, {2001, 7001, 10001, 12001, 15001, 17001, 20001, 24600, 26001, 30000});
        w.clickAt<Role::StartButton>(0);
        w.clickAt<Role::StopButton>(24500);
        w.clickAt<Role::StartButton>(26000);
        w.time.runUntil(30000);
        const auto& s = r.shots;

        QCOMPARE(s.at(2001).status, connecting);
        QCOMPARE(s.at(7001).status, connecting);
        QCOMPARE(s.at(10001).status, loading);
        QCOMPARE(s.at(12001).status, loading); // count already 3 after the first wait
        QCOMPARE(s.at(12001).statusColour, green);
        QCOMPARE(s.at(15001).status, contactMessage);
        QCOMPARE(s.at(15001).statusColour, red);
        QCOMPARE(s.at(17001).status, contactMessage);
        QCOMPARE(s.at(20001).status, contactMessage);
        QCOMPARE(s.at(20001).voteCount, 4);
        QCOMPARE(s.at(24600).status, paused);
        QCOMPARE(s.at(24600).statusColour, red);
        QCOMPARE(s.at(26001).status, contactMessage);
        QCOMPARE(s.at(26001).statusColour, red);
        QCOMPARE(s.at(26001).clockRunning, true);
        QCOMPARE(s.at(30000).status, contactMessage);
        w.click<Role::StopButton>();
        w.time.runUntil(40000);
    }

    // Stop, then Start, before, at and after the count passes 3 (cycles every 5 s from 0,
    // each vote counted about 1 s into its cycle): Stop's line keeps the colour before
    // it, a Start that fails its checks leaves it, and a Start that passes shows what the
    // run shows at that count, with its colour.
    void statusLineAfterStopAndStart_data()
    {
        QTest::addColumn<qint64>("stopAt");
        QTest::addColumn<qint64>("startAt");
        QTest::addColumn<QColor>("pausedColour");
        QTest::addColumn<QList<StatusAt>>("expected");
        QTest::newRow("count 1, in the gap")
            << 4500LL << 6000LL << blue
            << QList<StatusAt>{{6001, loading, green}, {8001, connecting, blue}};
        QTest::newRow("count 2 to 3 while stopping")
            << 10500LL << 15000LL << green
            << QList<StatusAt>{{15001, contactMessage, red}, {20001, contactMessage, red}};
        QTest::newRow("count 3, in the gap")
            << 14500LL << 16000LL << green
            << QList<StatusAt>{{16001, contactMessage, red}, {21001, contactMessage, red}};
        QTest::newRow("count 3 to 4 while stopping")
            << 15500LL << 20000LL << red
            << QList<StatusAt>{{20001, contactMessage, red}, {25001, contactMessage, red}};
        QTest::newRow("count 4, Start nested in the stopping cycle")
            << 17000LL << 18000LL << red
            << QList<StatusAt>{{18001, contactMessage, red}, {23001, contactMessage, red}};
        QTest::newRow("count 4, in the gap")
            << 19500LL << 21000LL << red
            << QList<StatusAt>{{21001, contactMessage, red}, {26001, contactMessage, red}};
    }
    void statusLineAfterStopAndStart()
    {
        QFETCH(qint64, stopAt);
        QFETCH(qint64, startAt);
        QFETCH(QColor, pausedColour);
        QFETCH(QList<StatusAt>, expected);

        VirtualWindow w;
        w.fillValidInputs(QStringLiteral("2"));
        Recorder r(w, {stopAt + 1, startAt - 1});
        for (const StatusAt& line : expected)
            w.time.at(line.at, [&r, &w, line] { r.shots[line.at] = shot(w); });
        w.clickAt<Role::StartButton>(0);
        w.clickAt<Role::StopButton>(stopAt);
        // A Start refused by its checks, with the account box showing its prompt.
        auto* account = w.control<Role::AccountBox>();
        w.time.at(startAt - 10, [&w, account] {
            account->setText(QStringLiteral("填投票活动的公众号"));
            w.click<Role::StartButton>();
            account->setText(validInputs.account);
        });
        w.clickAt<Role::StartButton>(startAt);
        w.stopThenRunOn(expected.back().at + 1, expected.back().at + 10000);

        for (const qint64 at : {stopAt + 1, startAt - 1}) {
            QCOMPARE(r.shots.at(at).status, paused);
            QCOMPARE(r.shots.at(at).statusColour, pausedColour);
        }
        QCOMPARE(w.messages.shown.size(), 1u);
        for (const StatusAt& line : expected) {
            const Shot& seen = r.shots.at(line.at);
            QVERIFY2(seen.status == line.status && seen.statusColour == line.colour,
                     qPrintable(QStringLiteral("at %1 ms: %2 in %3")
                                    .arg(line.at)
                                    .arg(seen.status, seen.statusColour.name())));
        }
    }

    void stopDuringTheRun_data()
    {
        QTest::addColumn<qint64>("stopAt");
        QTest::addColumn<QString>("statusAfter");
        QTest::addColumn<QString>("votesAfter");
        QTest::newRow("first wait") << 1500LL << connecting << "1";
        QTest::newRow("second wait") << 3000LL << paused << "1";
        QTest::newRow("gap") << 4500LL << paused << "1";
        QTest::newRow("before the first vote") << 500LL << connecting << "1";
    }
    void stopDuringTheRun()
    {
        QFETCH(qint64, stopAt);
        QFETCH(QString, statusAfter);
        QFETCH(QString, votesAfter);

        VirtualWindow w;
        w.fillValidInputs(QStringLiteral("2"));
        Recorder r(w, {stopAt + 1, 15000});
        w.clickAt<Role::StartButton>(0);
        w.stopThenRunOn(stopAt, 15000);

        QCOMPARE(r.shots.at(stopAt + 1).status, paused);
        const Shot& after = r.shots.at(15000);
        QCOMPARE(after.status, statusAfter);
        QCOMPARE(after.votes, votesAfter);
        QCOMPARE(after.picture, QStringLiteral("ua/12.png"));
        QVERIFY(!after.nextCycleArmed && !after.stopEnabled && !after.clockRunning);
        QCOMPARE(w.random.seeds.size(), 1u); // no further cycle
    }

    // A bar slower than its cycle keeps climbing through the gap after a Stop.
    void barStillCountsItsVoteAfterStopInTheGap()
    {
        VirtualWindow w;
        w.fillValidInputs(QStringLiteral("2"));
        w.clickAt<Role::StartButton>(0);
        w.time.at(4500, [&w] { w.control<Role::IntervalBox>()->setText(QStringLiteral("0.2")); });
        w.clickAt<Role::StopButton>(5500); // cycle 2 runs from 5000 to 5400, then the gap
        Recorder r(w, {5401, 6000});
        w.time.runUntil(8000);
        QCOMPARE(r.shots.at(5401).votes, QStringLiteral("1"));
        QVERIFY(r.shots.at(5401).progress < 100);
        QCOMPARE(r.shots.at(6000).votes, QStringLiteral("2"));
        QCOMPARE(w.random.seeds.size(), 2u);
    }

    // Start during a wait runs a whole cycle inside it; the interrupted wait then ends at
    // once and its cycle goes on.
    void startDuringAWaitNestsACycle()
    {
        VirtualWindow w;
        w.fillValidInputs(QStringLiteral("2"));
        Recorder r(w, {1499, 1501, 5499, 5501, 6499, 6501});
        w.clickAt<Role::StartButton>(0);
        w.clickAt<Role::StartButton>(1500);
        w.time.runUntil(6600);
        const auto& s = r.shots;

        QCOMPARE(s.at(1499).progress, 100);
        QCOMPARE(s.at(1499).votes, QStringLiteral("1"));
        QVERIFY(s.at(1501).address != s.at(1499).address);
        QCOMPARE(s.at(1501).progress, 1); // bar set back
        QCOMPARE(s.at(1501).clock, QStringLiteral("0:0:1"));
        // The nested cycle ends at 5500 (waits 1500-3500-5500) and arms the next-cycle timer ...
        QVERIFY(s.at(5499).waitFlag == WaitFlag::Pending && !s.at(5499).nextCycleArmed);
        QVERIFY(s.at(5501).nextCycleArmed);
        // ... the outer first wait ends at once, and the outer cycle is in its second wait.
        QCOMPARE(s.at(5501).waitFlag, WaitFlag::Pending);
        QCOMPARE(s.at(5501).votes, QStringLiteral("2"));
        // The next-cycle timer fires inside that wait at 6500 and nests a further cycle.
        QCOMPARE(s.at(6499).address, s.at(1501).address);
        QVERIFY(s.at(6501).address != s.at(1501).address);
        QCOMPARE(s.at(6501).cyclesStarted, 3u);
        w.click<Role::StopButton>();
        w.time.runUntil(30000);
    }

    // Start in the gap leaves the next-cycle timer armed: its tick nests a cycle inside the first
    // wait of the cycle Start began, which then ends as soon as that cycle has.
    void startDuringTheGap()
    {
        VirtualWindow w;
        w.fillValidInputs(QStringLiteral("2"));
        Recorder r(w, {4600, 5001, 8999, 9001});
        w.clickAt<Role::StartButton>(0);
        w.clickAt<Role::StartButton>(4500);
        w.time.runUntil(9100);
        const auto& s = r.shots;
        QVERIFY(s.at(4600).nextCycleArmed);
        QVERIFY(s.at(5001).address != s.at(4600).address);
        QVERIFY(!s.at(5001).nextCycleArmed);
        QCOMPARE(s.at(8999).waitFlag, WaitFlag::Pending);
        QVERIFY(s.at(9001).nextCycleArmed);               // the nested cycle ended at 9000
        QCOMPARE(s.at(9001).waitFlag, WaitFlag::Pending); // Start's cycle: second wait
        QCOMPARE(s.at(9001).cyclesStarted, 3u);
        w.click<Role::StopButton>();
        w.time.runUntil(30000);
    }

    void intervalChangedDuringTheRun_data()
    {
        QTest::addColumn<QString>("interval");
        QTest::addColumn<qint64>("cycleMs"); // from one cycle's start to the next
        QTest::newRow("5") << "5" << 11000LL;
        QTest::newRow("1.5") << "1.5" << 4000LL;
        QTest::newRow("emptied") << "" << 1002LL;
        QTest::newRow("letters") << "abc" << 1002LL;
        QTest::newRow("below a millisecond") << "0.0001" << 1002LL;
    }
    void intervalChangedDuringTheRun()
    {
        QFETCH(QString, interval);
        QFETCH(qint64, cycleMs);

        VirtualWindow w;
        w.fillValidInputs(QStringLiteral("2"));
        w.clickAt<Role::StartButton>(0);
        w.time.at(4500, [&] { w.control<Role::IntervalBox>()->setText(interval); });
        // The second cycle starts at 5000 with the new interval; the third one cycle later.
        Recorder r(w, {5000 + cycleMs - 1, 5000 + cycleMs + 1});
        w.time.runUntil(5000 + cycleMs + 2);
        QCOMPARE(r.shots.at(5000 + cycleMs - 1).cyclesStarted, 2u);
        QCOMPARE(r.shots.at(5000 + cycleMs + 1).cyclesStarted, 3u);
        QCOMPARE(r.shots.at(5000 + cycleMs + 1).progress, 1);
        w.click<Role::StopButton>();
        w.time.runUntil(5000 + 3 * cycleMs + 30000);
    }

    // An interval beyond what a timer takes is clamped, and a nested Start still ends it.
    void hugeIntervalIsClampedAndEndsByNesting()
    {
        VirtualWindow w;
        w.fillValidInputs(QStringLiteral("2"));
        w.clickAt<Role::StartButton>(0);
        w.time.at(4500, [&] { w.control<Role::IntervalBox>()->setText(QStringLiteral("1e999")); });
        w.time.at(6000, [&] {
            QCOMPARE(w.timer(TimerRole::WaitTimer).interval(), INT_MAX);
            QCOMPARE(waitFlagOf(w.timer(TimerRole::WaitTimer).tag()), WaitFlag::Pending);
            w.control<Role::IntervalBox>()->setText(QStringLiteral("1"));
        });
        w.clickAt<Role::StartButton>(6001);
        w.stopThenRunOn(6002, 20000);
        QVERIFY(!w.timer(TimerRole::NextCycleTimer).isEnabled());
        QCOMPARE(waitFlagOf(w.timer(TimerRole::WaitTimer).tag()),
                 WaitFlag::Over); // every wait ended
        QCOMPARE(w.random.seeds.size(), 3u);
    }

    // Hundreds of Starts during waits nest at most a bounded number of cycles; the run
    // unwinds and goes on.
    void clickStormIsBounded()
    {
        VirtualWindow w;
        w.fillValidInputs(QStringLiteral("1"));
        w.clickAt<Role::StartButton>(0);
        for (int i = 0; i < 300; ++i)
            w.clickAt<Role::StartButton>(100 + i);
        std::size_t cyclesDuringStorm = 0;
        w.time.at(450, [&] { cyclesDuringStorm = w.random.seeds.size(); });
        w.time.runUntil(500);
        QCOMPARE(cyclesDuringStorm, static_cast<std::size_t>(maxNestedCycles));
        w.click<Role::StopButton>();
        w.time.runUntil(3600 * 1000);
        QVERIFY(!w.timer(TimerRole::NextCycleTimer).isEnabled());
        QCOMPARE(waitFlagOf(w.timer(TimerRole::WaitTimer).tag()), WaitFlag::Over);
        QVERIFY(w.form->run().voteCount() >= 1);
    }

    // Past the nesting limit a Start runs no cycle: one that finds Stop's line puts back
    // the line a cycle begins with, and one that does not leaves the line alone.
    void startPastTheNestingLimitLeavesNoPauseStanding()
    {
        VirtualWindow w;
        w.fillValidInputs(QStringLiteral("1"));
        w.clickAt<Role::StartButton>(0);
        for (int i = 1; i < maxNestedCycles; ++i)
            w.clickAt<Role::StartButton>(100 + i);
        // The innermost cycle, begun at 163, counts its vote and ends its first wait at
        // 1163, then waits again: the limit stands until 2163.
        Recorder r(w, {1199, 1201, 1301, 1401});
        w.clickAt<Role::StartButton>(1200);
        w.clickAt<Role::StopButton>(1300);
        w.clickAt<Role::StartButton>(1400);
        w.stopThenRunOn(1500, 60000);
        QCOMPARE(r.shots.at(1199).cyclesStarted, static_cast<std::size_t>(maxNestedCycles));
        QCOMPARE(r.shots.at(1401).cyclesStarted, static_cast<std::size_t>(maxNestedCycles));
        QCOMPARE(r.shots.at(1199).status, connecting);
        QCOMPARE(r.shots.at(1201).status, connecting);
        QCOMPARE(r.shots.at(1201).statusColour, blue);
        QCOMPARE(r.shots.at(1301).status, paused);
        QCOMPARE(r.shots.at(1401).voteCount, 1);
        QCOMPARE(r.shots.at(1401).status, loading);
        QCOMPARE(r.shots.at(1401).statusColour, green);
        QVERIFY(r.shots.at(1401).stopEnabled && r.shots.at(1401).clockRunning);
    }

    void addressFromScriptedDraws()
    {
        VirtualWindow w;
        w.fillValidInputs(QStringLiteral("2"));
        w.random.draws = {0.5f, 0.0f, std::nextafter(1.0f, 0.0f), 7.0f / 255.0f};
        w.clickAt<Role::StartButton>(0);
        w.stopThenRunOn(1, 10000);
        QCOMPARE(w.control<Role::SimulatedAddressLabel>()->text(), QStringLiteral("128.0.255.7"));
        // Re-seeded from the time of day of the virtual clock (14:05:09).
        QCOMPARE(w.random.seeds.front(), float(14 * 3600 + 5 * 60 + 9));
    }

    void missingPicturesChangeNothing()
    {
        QTemporaryDir emptyFolder;
        VirtualWindow w(emptyFolder.path());
        w.fillValidInputs(QStringLiteral("2"));
        Recorder r(w, {995, 2001});
        w.clickAt<Role::StartButton>(0);
        w.stopThenRunOn(3000, 10000);
        auto* pane = w.control<Role::PicturePane>();
        QCOMPARE(pane->address(), emptyFolder.path() + QStringLiteral("/ua/12.png"));
        QVERIFY(!pane->showsPicture());
        QCOMPARE(r.shots.at(995).votes, QStringLiteral("1"));
        QCOMPARE(r.shots.at(2001).status, connecting);
        QVERIFY(w.messages.shown.empty());

        VirtualWindow withPictures;
        withPictures.fillValidInputs(QStringLiteral("2"));
        withPictures.clickAt<Role::StopButton>(1);
        withPictures.click<Role::StartButton>();
        QTRY_VERIFY(withPictures.control<Role::PicturePane>()->showsPicture());
    }

    // A failure inside a cycle ends that cycle quietly; the handler returns normally and
    // the run state stays as it was.
    void failureInsideACycleEndsItQuietly()
    {
        VirtualWindow w;
        w.fillValidInputs(QStringLiteral("2"));
        w.random.strict = true;
        w.random.draws = {0.1f, 0.2f, 0.3f, 0.4f}; // enough for the first cycle only
        w.clickAt<Role::StartButton>(0);
        Recorder r(w, {4999, 5001, 12001});
        w.time.runUntil(12001);
        QCOMPARE(w.random.seeds.size(), 2u); // the second cycle began, then failed
        QCOMPARE(r.shots.at(5001).address, r.shots.at(4999).address);
        QCOMPARE(r.shots.at(12001).status, connecting);
        QVERIFY(!r.shots.at(12001).nextCycleArmed);
        QVERIFY(r.shots.at(12001).stopEnabled && r.shots.at(12001).clockRunning);
        QCOMPARE(r.shots.at(12001).clock, QStringLiteral("0:0:12"));

        // A cycle run by Start fails the same way.
        w.click<Role::StartButton>();
        QCOMPARE(w.random.seeds.size(), 3u);
        QVERIFY(w.timer(TimerRole::ClockTimer).isEnabled());
    }

    void clockCountsFromTheLatestStart()
    {
        VirtualWindow w;
        w.fillValidInputs(QStringLiteral("1"));
        Recorder r(w, {3001, 7001, 7500, 9001});
        w.clickAt<Role::StartButton>(0);
        w.clickAt<Role::StopButton>(3500);
        w.clickAt<Role::StartButton>(7200);
        w.time.runUntil(9100);
        QCOMPARE(r.shots.at(3001).clock, QStringLiteral("0:0:3"));
        QCOMPARE(r.shots.at(7001).clock, QStringLiteral("0:0:3")); // kept after Stop
        QCOMPARE(r.shots.at(7500).clock, QStringLiteral("0:0:3")); // until the first tick
        QCOMPARE(r.shots.at(9001).clock, QStringLiteral("0:0:1"));
        w.click<Role::StopButton>();
        w.time.runUntil(20000);
    }

    // Stop disables itself; the focus it had goes back to Start, never on to Exit, so the
    // next Return starts (here: checks the inputs) instead of ending the program.
    void stopHandsTheFocusToStart()
    {
        VirtualWindow w;
        w.form->show();
        QVERIFY(QTest::qWaitForWindowActive(w.form.get()));
        w.fillValidInputs(QStringLiteral("1"));
        w.clickAt<Role::StopButton>(1500);
        w.click<Role::StartButton>();
        QCOMPARE(QApplication::focusWidget(), w.control(Role::StartButton));

        w.control<Role::AccountBox>()->setText(QString());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(w.programEnds, 0);
        QCOMPARE(w.messages.shown.size(), 1u);
        QCOMPARE(w.messages.shown.front().text, QStringLiteral("请先填写公众号"));
    }

    void stopBeforeAnyStart()
    {
        VirtualWindow w;
        w.click<Role::StopButton>();
        const Shot s = shot(w);
        QCOMPARE(s.status, paused);
        QVERIFY(!s.stopEnabled && !s.clockRunning && !s.nextCycleArmed);
        w.fillValidInputs(QStringLiteral("1"));
        w.clickAt<Role::StopButton>(10);
        w.click<Role::StartButton>();
        QCOMPARE(w.form->run().voteCount(), 1);
    }
};

QTEST_MAIN(TestVoteCycle)
#include "tst_votecycle.moc"
