// The run's figures: the clock caption, the wait interval and the simulated address.

#include "core/elapsedclock.h"
#include "core/simulatedaddress.h"
#include "simulation/votecycle.h"

#include <QTest>

#include <limits>

using namespace zembrac;

// Tables of inputs and expected results check the hours:minutes:seconds caption, the change of a
// typed interval into timer milliseconds and the mapping of a random draw to a number from 0 to
// 255. Qt Test runs a slot ending in _data first, then calls its namesake once per row, where
// QFETCH reads the columns by name and type. The last check has no table: it searches for its own
// draws.
class TestRunFigures final : public QObject {
    Q_OBJECT

private slots:
    void elapsedCaption_data()
    {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("caption");
        QTest::newRow("0") << 0LL << "0:0:0";
        QTest::newRow("1") << 1LL << "0:0:1";
        QTest::newRow("65") << 65LL << "0:1:5";
        QTest::newRow("3599") << 3599LL << "0:59:59";
        QTest::newRow("3600") << 3600LL << "1:0:0";
        QTest::newRow("3725") << 3725LL << "1:2:5";
        QTest::newRow("32767") << 32767LL << "9:6:7";
        // The hours round down and the rest stays positive, so only the hours carry a sign: -1
        // second is -1 hour plus 3599 seconds.
        QTest::newRow("-1") << -1LL << "-1:59:59";
        QTest::newRow("-60") << -60LL << "-1:59:0";
        QTest::newRow("-3600") << -3600LL << "-1:0:0";
        QTest::newRow("-3601") << -3601LL << "-2:59:59";
        QTest::newRow("-32400") << -32400LL << "-9:0:0";
        QTest::newRow("10 hours") << 36000LL << "10:0:0";
        QTest::newRow("past 16 bits") << 32768LL << "9:6:8";
        // -12 hours are -43200 seconds; the 3200 left over make 53 minutes and 20 seconds.
        QTest::newRow("below 16 bits") << -40000LL << "-12:53:20";
        QTest::newRow("a week") << 604800LL << "168:0:0";
    }
    void elapsedCaption()
    {
        QFETCH(qint64, seconds);
        QFETCH(QString, caption);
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
        QTest::newRow("trailing text") << "3s" << 3000;
        QTest::newRow("empty") << "" << 1;
        QTest::newRow("letters") << "abc" << 1;
        QTest::newRow("negative") << "-3" << 1;
        // 2147483.647 s is exactly the largest int in milliseconds; longer and infinite times stop
        // there instead of overflowing.
        QTest::newRow("largest") << "2147483.647" << std::numeric_limits<int>::max();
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
        // The product is just under 255 and rounds up, so 255 is reached without a draw of 1.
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

    void addressProductHalvesGoToEven()
    {
        // Draws whose single-precision product with 255 is exactly x.5.
        for (const float product : {0.5f, 254.5f}) {
            // The division rounds, so the first loop steps up to the product and the second steps
            // back if it was passed.
            float draw = product / 255.0f;
            while (draw * 255.0f < product)
                draw = std::nextafter(draw, 1.0f);
            while (draw * 255.0f > product)
                draw = std::nextafter(draw, 0.0f);
            // The product can be stepped over; QSKIP then leaves the whole slot, including a
            // product not yet tried.
            if (draw * 255.0f != product)
                QSKIP("no single-precision draw gives this product exactly");
            QCOMPARE(zembrac::addressNumber(draw), product == 0.5f ? 0 : 254);
        }
    }
};

QTEST_GUILESS_MAIN(TestRunFigures)
#include "tst_runfigures.moc"
