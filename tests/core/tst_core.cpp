// The core without a window: the clock caption, the run's model, the wait flag, the wait
// interval, the simulated address and Start's input checks.

#include "core/cyclesteps.h"
#include "core/elapsedclock.h"
#include "core/inputchecks.h"
#include "core/runmodel.h"
#include "core/simulatedaddress.h"
#include "core/waitflag.h"

#include <QTest>
#include <QTimeZone>

#include <limits>

using namespace zembrac;

namespace {

// The inputs that pass Start's checks. Most rows of inputChecks change one of these fields and
// keep the rest, so the message they expect can come only from the changed field. The "all pass"
// row holds this set to that.
const InputTexts valid{.account = QStringLiteral("gh_1234"),
                       .address = QStringLiteral("https://mp.example.invalid/s/abc"),
                       .option = QStringLiteral("选项一"),
                       .interval = QStringLiteral("2")};
// The texts the first three boxes hold when nothing has been filled in; the checks treat them as
// empty. The interval has none here. The rows of inputChecks spell these texts out again, so a
// change here has to be made there too.
const InputPlaceholders placeholders{.account = QStringLiteral("填投票活动的公众号"),
                                     .address = QStringLiteral("微信分享链接的网址"),
                                     .option = QStringLiteral("投票选项名称")};

// An instant on the clock, in seconds and milliseconds since the epoch.
QDateTime at(qint64 seconds, int ms = 0)
{
    // The product is taken in 64 bits: at(100, 700) is 100700 ms. UTC keeps the instants free of
    // the machine's own time zone.
    return QDateTime::fromMSecsSinceEpoch(seconds * 1000 + ms, QTimeZone::utc());
}

} // namespace

// Qt Test runs each private slot as a test and feeds it, row by row, from the slot of the same
// name ending in _data. A renamed test has to take its data slot along.
class TestCore final : public QObject {
    Q_OBJECT

private slots:
    void elapsedCaption_data()
    {
        // The column's type has to match both the values streamed into it and the QFETCH that
        // reads it, hence the LL on the plain numbers below.
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("caption");
        QTest::newRow("0") << 0LL << "0:0:0";
        QTest::newRow("1") << 1LL << "0:0:1";
        QTest::newRow("65") << 65LL << "0:1:5";
        QTest::newRow("3599") << 3599LL << "0:59:59";
        QTest::newRow("3600") << 3600LL << "1:0:0";
        QTest::newRow("3725") << 3725LL << "1:2:5";
        QTest::newRow("32767") << 32767LL << "9:6:7";
        // Hours round down and may be negative, while minutes and seconds stay within 0 to 59: -1
        // second is hour -1 plus 3599 seconds, which reads -1:59:59.
        QTest::newRow("-1") << -1LL << "-1:59:59";
        QTest::newRow("-60") << -60LL << "-1:59:0";
        QTest::newRow("-3600") << -3600LL << "-1:0:0";
        QTest::newRow("-3601") << -3601LL << "-2:59:59";
        QTest::newRow("-32400") << -32400LL << "-9:0:0";
        QTest::newRow("10 hours") << 36000LL << "10:0:0";
        QTest::newRow("past 16 bits") << 32768LL << "9:6:8";
        // Rounding down gives hour -12, which is -43200 seconds; the 3200 left over are 53 minutes
        // and 20 seconds.
        QTest::newRow("below 16 bits") << -40000LL << "-12:53:20";
        QTest::newRow("a week") << 604800LL << "168:0:0";
        QTest::newRow("largest") << std::numeric_limits<qint64>::max() << "2562047788015215:30:7";
        // The rounded-down hour times 3600 lies below the smallest qint64, so multiplying it back
        // to find the remainder would overflow. This row and the one before it guard the
        // arithmetic at both ends.
        QTest::newRow("smallest") << std::numeric_limits<qint64>::min()
                                  << "-2562047788015216:29:52";
    }
    void elapsedCaption()
    {
        QFETCH(qint64, seconds);
        QFETCH(QString, caption);
        // Inside the class the bare name means this test slot, so the function under test needs
        // its namespace.
        QCOMPARE(zembrac::elapsedCaption(seconds), caption);
    }

    void waitInterval_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("ms");
        QTest::newRow("2") << "2" << 2000;
        QTest::newRow("1.5") << "1.5" << 1500;
        QTest::newRow("below a millisecond") << "0.0004" << 1; // rounds to 0, kept at 1
        QTest::newRow("a millisecond") << "0.001" << 1;
        // The number at the front counts and the text after it is ignored. Text with no number
        // gives the shortest wait, 1 ms, as the next rows show.
        QTest::newRow("trailing text") << "3s" << 3000;
        QTest::newRow("empty") << "" << 1;
        QTest::newRow("letters") << "abc" << 1;
        QTest::newRow("negative") << "-3" << 1;
        QTest::newRow("largest") << "2147483.647" << std::numeric_limits<int>::max();
        // A double beyond the range of int must be limited before it is converted, since the
        // conversion itself is undefined for such a value.
        QTest::newRow("beyond a timer") << "1e12" << std::numeric_limits<int>::max();
        QTest::newRow("infinite") << "1e999" << std::numeric_limits<int>::max();
    }
    void waitInterval()
    {
        QFETCH(QString, text);
        QFETCH(int, ms);
        QCOMPARE(waitIntervalMs(text), ms);
    }

    void addressNumber_data()
    {
        QTest::addColumn<float>("draw");
        QTest::addColumn<int>("number");
        QTest::newRow("zero") << 0.0f << 0;
        QTest::newRow("half") << 0.5f << 128; // 127.5 goes to the even 128
        // The largest float below 1 times 255 is just under 255 and rounds up to it, so 255 can be
        // drawn.
        QTest::newRow("largest draw") << std::nextafter(1.0f, 0.0f) << 255;
        QTest::newRow("just below a half") << 0.0019f << 0;
        QTest::newRow("single digit") << 7.0f / 255.0f << 7;
    }
    void addressNumber()
    {
        QFETCH(float, draw);
        QFETCH(int, number);
        QCOMPARE(zembrac::addressNumber(draw), number);
    }

    // The two halves tell rounding to even from rounding up: 0.5 goes to 0 and 254.5 to 254, where
    // rounding up would give 1 and 255.
    void addressProductHalvesGoToEven()
    {
        // Draws whose single-precision product with 255 is exactly x.5.
        for (const float product : {0.5f, 254.5f}) {
            // The division is itself rounded, so multiplying back may miss the product. The loops
            // step through neighbouring floats, first up until the product is no longer too small,
            // then down until it is no longer too large.
            float draw = product / 255.0f;
            while (draw * 255.0f < product)
                draw = std::nextafter(draw, 1.0f);
            while (draw * 255.0f > product)
                draw = std::nextafter(draw, 0.0f);
            // Floats may step over the exact product. The skip leaves the whole test, so a product
            // later in the list is then not tried.
            if (draw * 255.0f != product)
                QSKIP("no single-precision draw gives this product exactly");
            QCOMPARE(zembrac::addressNumber(draw), product == 0.5f ? 0 : 254);
        }
    }

    void inputChecks_data()
    {
        QTest::addColumn<QString>("t1");
        QTest::addColumn<QString>("t2");
        QTest::addColumn<QString>("t3");
        QTest::addColumn<QString>("t4");
        QTest::addColumn<QString>("message"); // empty: all checks pass

        const QString noAccount = QStringLiteral("请先填写公众号");
        const QString noAddress = QStringLiteral("请先填写活动网址");
        const QString noHttp = QStringLiteral("活动网址以http开头");
        const QString noOption = QStringLiteral("请先填写投票对象名称");
        const QString badInterval = QStringLiteral("投票间隔为1～30数字");
        const QString& account = valid.account;
        const QString& address = valid.address;
        const QString& option = valid.option;
        const QString& interval = valid.interval;

        // Takes the cells in column order and turns the literals into QString, the type of every
        // column. An empty {} as the message means that no problem is expected.
        auto row = [&](const char* name, const QString& t1, const QString& t2, const QString& t3,
                       const QString& t4, const QString& message) {
            QTest::newRow(name) << t1 << t2 << t3 << t4 << message;
        };
        row("all initial texts", "填投票活动的公众号", "微信分享链接的网址", "投票选项名称", "2",
            noAccount);
        row("all pass", account, address, option, interval, {});
        row("account empty", "", address, option, interval, noAccount);
        // The placeholder is matched exactly: one added blank makes it a text the user has
        // entered.
        row("account placeholder plus blank", "填投票活动的公众号 ", address, option, interval, {});
        row("account one blank", " ", address, option, interval, {});
        row("address empty", account, "", option, interval, noAddress);
        row("address placeholder", account, "微信分享链接的网址", option, interval, noAddress);
        row("address letters only", account, "abc", option, interval, noHttp);
        row("address in capitals", account, "HTTP://X", option, interval, noHttp);
        row("address mixed case", account, "Http://x", option, interval, noHttp);
        row("http in the middle", account, "see http://x", option, interval, {});
        row("option empty", account, address, "", interval, noOption);
        row("option placeholder", account, address, "投票选项名称", interval, noOption);
        row("interval empty", account, address, option, "", badInterval);
        row("interval 0", account, address, option, "0", badInterval);
        row("interval 0.5", account, address, option, "0.5", badInterval);
        // Both ends of 1 to 30 are allowed, and so are fractions between them; 0.5 and 30.5 fall
        // just outside.
        row("interval 1", account, address, option, "1", {});
        row("interval 2.5", account, address, option, "2.5", {});
        row("interval 30", account, address, option, "30", {});
        row("interval 30.5", account, address, option, "30.5", badInterval);
        row("interval 31", account, address, option, "31", badInterval);
        row("interval -3", account, address, option, "-3", badInterval);
        row("interval letters", account, address, option, "abc", badInterval);
        row("interval blank", account, address, option, " ", badInterval);
        row("interval blanks around", account, address, option, " 7 ", {});
        row("interval 5abc", account, address, option, "5abc", {});
        row("interval overflow", account, address, option, "1e999", badInterval);
        // The checks stop at the first problem, in the order of account, address, option and
        // interval.
        row("every box wrong, first reported", "", "", "", "", noAccount);
    }
    void inputChecks()
    {
        QFETCH(QString, t1);
        QFETCH(QString, t2);
        QFETCH(QString, t3);
        QFETCH(QString, t4);
        QFETCH(QString, message);
        const std::optional<QString> problem = firstInputProblem(
            {.account = t1, .address = t2, .option = t3, .interval = t4}, placeholders);
        // No problem becomes a null QString, which compares equal to the empty message of a
        // passing row.
        QCOMPARE(problem.value_or(QString()), message);
    }

    // The clock counts whole seconds from the latest Start, taken to the second; nothing
    // in it depends on the local time's zone, so a clock moved back an hour (the end of
    // summer time) does not move it.
    void clockCountsFromTheLatestStart()
    {
        RunModel run;
        QVERIFY(!run.latestStart());
        QCOMPARE(run.elapsedCaptionAt(at(100)), QStringLiteral("0:0:0")); // no Start yet
        run.start(at(100, 700));
        // The start drops its 700 ms. Were they kept, at(101) would be only 0.3 seconds later and
        // would still read 0:0:0.
        QCOMPARE(run.latestStart(), at(100));
        QCOMPARE(run.elapsedCaptionAt(at(100, 999)), QStringLiteral("0:0:0"));
        QCOMPARE(run.elapsedCaptionAt(at(101)), QStringLiteral("0:0:1"));
        QCOMPARE(run.elapsedCaptionAt(at(100 + 3725, 500)), QStringLiteral("1:2:5"));
        QCOMPARE(run.elapsedCaptionAt(at(99)), QStringLiteral("-1:59:59")); // clock set back
        run.start(at(5000));
        // Counted from the first Start, this would read 1:21:42; the second Start replaces it.
        QCOMPARE(run.elapsedCaptionAt(at(5002)), QStringLiteral("0:0:2"));
    }

    // Each cycle's bar runs from 1; the tick that reaches 100 counts one vote.
    void progressCountsAVoteAtFull()
    {
        RunModel run;
        QCOMPARE(run.progress(), 0);
        for (qint16 votes = 1; votes <= 2; ++votes) {
            QCOMPARE(run.beginProgress(), firstProgress);
            // The ticks from 2 to 99 report no vote; the one after this loop reaches 100 and
            // reports the new total.
            for (qint16 position = firstProgress + 1; position < fullProgress; ++position) {
                const ProgressStep step = run.tickProgress();
                QCOMPARE(step.progress, position);
                QVERIFY(!step.countedVotes);
            }
            const ProgressStep full = run.tickProgress();
            QCOMPARE(full.progress, fullProgress);
            QCOMPARE(full.countedVotes, std::optional<qint16>(votes));
            QCOMPARE(run.voteCount(), votes);
        }
        // A nested cycle sets the bar back: the vote is counted at its own 100.
        QCOMPARE(run.beginProgress(), firstProgress);
        QCOMPARE(run.tickProgress().progress, 2);
    }

    // The count holds at its largest value rather than wrapping to a negative one.
    void voteCountHoldsAtItsLargestValue()
    {
        RunModel run;
        std::optional<qint16> last;
        // This makes 32768 cycles, one more than a qint16 can count, so the last one meets the
        // limit. The counter is an int because a qint16 could never pass its own largest value to
        // end the loop.
        for (int cycle = 0; cycle <= std::numeric_limits<qint16>::max(); ++cycle) {
            (void)run.beginProgress();
            // Each tick overwrites the last report, so what remains is that of the final full bar,
            // which still gives a count although the total no longer grows.
            for (int tick = firstProgress; tick < fullProgress; ++tick)
                last = run.tickProgress().countedVotes;
        }
        QCOMPARE(last, std::optional<qint16>(std::numeric_limits<qint16>::max()));
        QCOMPARE(run.voteCount(), std::numeric_limits<qint16>::max());
    }

    // The flag's text in the wait timer's tag, read back; any other text holds none.
    void waitFlagReadsBack()
    {
        for (const WaitFlag flag : {WaitFlag::Unset, WaitFlag::Pending, WaitFlag::Over})
            QCOMPARE(waitFlagOf(waitFlagText(flag)), flag);
        QCOMPARE(waitFlagText(WaitFlag::Unset), QString());
        QCOMPARE(waitFlagText(WaitFlag::Pending), QStringLiteral("P"));
        QCOMPARE(waitFlagText(WaitFlag::Over), QStringLiteral("R"));
        // The whole text has to match, case included: "PR" starts with a known flag and still
        // reads as Unset.
        for (const char* other : {"p", "r", "PR", " P"})
            QCOMPARE(waitFlagOf(QString::fromLatin1(other)), WaitFlag::Unset);
    }
};

// Runs the tests on a QCoreApplication, so no display is needed. The moc file is included below
// because the Q_OBJECT class is defined in this source and not in a header.
QTEST_GUILESS_MAIN(TestCore)
#include "tst_core.moc"
