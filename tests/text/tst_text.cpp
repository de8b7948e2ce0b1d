// The text room: reading numbers, rounding, random numbers and the date-and-time text form.

#include "core/randomsource.h"
#include "text/datetimetext.h"
#include "text/numbers.h"

#include <QTest>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

using namespace zembrac;

#ifdef Q_OS_WIN
namespace {

// The instant as Windows' own formatting writes it in the user's short date and long time.
QString windowsGeneralForm(const QDateTime& instant)
{
    const QDate date = instant.date();
    const QTime time = instant.time();
    SYSTEMTIME when{};
    when.wYear = static_cast<WORD>(date.year());
    when.wMonth = static_cast<WORD>(date.month());
    when.wDay = static_cast<WORD>(date.day());
    when.wDayOfWeek = static_cast<WORD>(date.dayOfWeek() % 7);
    when.wHour = static_cast<WORD>(time.hour());
    when.wMinute = static_cast<WORD>(time.minute());
    when.wSecond = static_cast<WORD>(time.second());
    wchar_t dateText[128] = {};
    wchar_t timeText[128] = {};
    GetDateFormatEx(LOCALE_NAME_USER_DEFAULT, DATE_SHORTDATE, &when, nullptr, dateText, 128,
                    nullptr);
    GetTimeFormatEx(LOCALE_NAME_USER_DEFAULT, 0, &when, nullptr, timeText, 128);
    return QString::fromWCharArray(dateText) + QLatin1Char(' ') + QString::fromWCharArray(timeText);
}

} // namespace
#endif

class TestText final : public QObject {
    Q_OBJECT

private slots:
    void readsTheLeadingNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected");
        const double inf = std::numeric_limits<double>::infinity();
        QTest::newRow("decimal") << "2.5" << 2.5;
        QTest::newRow("trailing letters") << "5abc" << 5.0;
        QTest::newRow("letters only") << "abc" << 0.0;
        QTest::newRow("blank") << " " << 0.0;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("blanks around") << " 7 " << 7.0;
        QTest::newRow("blank inside digits") << "1 5" << 15.0;
        QTest::newRow("tab and newline") << "\t3\n" << 3.0;
        QTest::newRow("leading point") << ".5" << 0.5;
        QTest::newRow("trailing point") << "5." << 5.0;
        QTest::newRow("second point stops") << "1.2.3" << 1.2;
        QTest::newRow("minus") << "-3" << -3.0;
        QTest::newRow("plus") << "+30" << 30.0;
        QTest::newRow("sign alone") << "-" << 0.0;
        QTest::newRow("double sign") << "--5" << 0.0;
        QTest::newRow("blank after sign") << "- 4" << -4.0;
        QTest::newRow("exponent") << "1.5e3" << 1500.0;
        QTest::newRow("capital exponent") << "2E-2" << 0.02;
        QTest::newRow("exponent plus") << "3e+1" << 30.0;
        QTest::newRow("exponent without digits") << "7e" << 7.0;
        QTest::newRow("exponent sign without digits") << "7e-x" << 7.0;
        QTest::newRow("exponent alone") << "e5" << 0.0;
        QTest::newRow("overflow") << "1e999" << inf;
        QTest::newRow("negative overflow") << "-1e999" << -inf;
        QTest::newRow("small mantissa, large exponent") << "0.0001e310" << 1e306;
        QTest::newRow("underflow") << "1e-999" << 0.0;
        QTest::newRow("absurd exponent") << "1e99999999999999999999999" << inf;
        QTest::newRow("zeros only") << "000.000" << 0.0;
        QTest::newRow("hexadecimal is not read") << "&H10" << 0.0;
        QTest::newRow("full-width digits are not read") << "５" << 0.0;
        QTest::newRow("long text") << QString(100000, u'9').prepend(u"1.") << 2.0;
        QTest::newRow("huge integer") << QString(400, u'9') << inf;
    }
    void readsTheLeadingNumber()
    {
        QFETCH(QString, text);
        QFETCH(double, expected);
        QCOMPARE(leadingNumber(text), expected);
    }

    void roundHalfEven_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("expected");
        QTest::newRow("0.5") << 0.5 << 0.0;
        QTest::newRow("1.5") << 1.5 << 2.0;
        QTest::newRow("2.5") << 2.5 << 2.0;
        QTest::newRow("127.5") << 127.5 << 128.0;
        QTest::newRow("254.5") << 254.5 << 254.0;
        QTest::newRow("-2.5") << -2.5 << -2.0;
        QTest::newRow("-3.5") << -3.5 << -4.0;
        QTest::newRow("2.4") << 2.4 << 2.0;
        QTest::newRow("2.6") << 2.6 << 3.0;
        QTest::newRow("-0.6") << -0.6 << -1.0;
    }
    void roundHalfEven()
    {
        QFETCH(double, value);
        QFETCH(double, expected);
        QCOMPARE(zembrac::roundHalfEven(value), expected);
    }

    void randomDrawsStayBelowOneAndFollowTheSeed()
    {
        MersenneRandom random;
        random.reseed(50709.0f);
        std::vector<float> first;
        float smallest = 1.0f;
        float largest = 0.0f;
        for (int i = 0; i < 100000; ++i) {
            const float draw = random.next();
            smallest = std::min(smallest, draw);
            largest = std::max(largest, draw);
            if (i < 4)
                first.push_back(draw);
        }
        QVERIFY(smallest >= 0.0f && smallest < 0.001f);
        QVERIFY(largest < 1.0f && largest > 0.999f);
        random.reseed(50709.0f);
        for (const float draw : first)
            QCOMPARE(random.next(), draw);
        random.reseed(50709.5f); // half a second later: another address
        QVERIFY(random.next() != first.front());
    }

    void dateTimeTextInTheGeneralForm_data()
    {
        QTest::addColumn<QDateTime>("instant");
        QTest::addColumn<QString>("text");
        // The general form: no leading zero on the month, the day or the hour.
        QTest::newRow("single digits")
            << QDateTime(QDate(2026, 1, 5), QTime(9, 3, 7)) << QStringLiteral("2026/1/5 9:03:07");
        QTest::newRow("two digits") << QDateTime(QDate(2026, 12, 16), QTime(14, 5, 9))
                                    << QStringLiteral("2026/12/16 14:05:09");
        QTest::newRow("midnight") << QDateTime(QDate(2027, 2, 28), QTime(0, 0, 0))
                                  << QStringLiteral("2027/2/28 0:00:00");
    }

    void dateTimeTextInTheGeneralForm()
    {
        QFETCH(QDateTime, instant);
        QFETCH(QString, text);
        const DateTimeForm chinese = chineseDateTimeForm();
        QCOMPARE(chinese.locale.toString(instant, chinese.format), text);
        const QString shown = dateTimeText(instant);
#ifdef Q_OS_WIN
        // The user's own short date and long time, as Windows itself writes them.
        QCOMPARE(shown, windowsGeneralForm(instant));
#else
        QCOMPARE(shown, text);
#endif
    }
};

QTEST_GUILESS_MAIN(TestText)
#include "tst_text.moc"
