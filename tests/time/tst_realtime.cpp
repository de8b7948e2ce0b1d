// The run on Qt's own timers and event loop, with margins wide enough for a loaded
// machine.

#include "support/testservices.h"

#include "core/waitflag.h"
#include "time/realtimebase.h"
#include "widgets/label.h"
#include "widgets/picturepane.h"

#include <QElapsedTimer>
#include <QTimer>

using namespace zembrac;
using namespace zembrac::test;

class TestRealTime final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { installFonts(); }
    void init()
    {
        m_form = std::make_unique<MainWindow>(m_services);
        m_form->control<Role::AccountBox>()->setText(validInputs.account);
        m_form->control<Role::AddressBox>()->setText(QStringLiteral("http://x"));
        m_form->control<Role::OptionBox>()->setText(QStringLiteral("a"));
        m_form->control<Role::IntervalBox>()->setText(QStringLiteral("1"));
        m_random.seeds.clear();
    }
    void cleanup() { m_form.reset(); }

    void startRunsOneWholeCycle()
    {
        QElapsedTimer clock;
        clock.start();
        QTest::mouseClick(m_form->control<Role::StartButton>(), Qt::LeftButton);
        const qint64 took = clock.elapsed();

        QVERIFY2(took >= 1900 && took < 15000, qPrintable(QString::number(took)));
        QVERIFY(m_form->timer(TimerRole::NextCycleTimer).isEnabled());
        QCOMPARE(waitFlagOf(m_form->timer(TimerRole::WaitTimer).tag()), WaitFlag::Over);
        // The bar needs 990 ms of the first 1000 ms wait: on a loaded machine it may finish
        // after the wait, so the pane shows either picture and the vote may come late.
        auto* pane = m_form->control<Role::PicturePane>();
        QVERIFY2(pane->address().endsWith(QLatin1String("/ua/12.png")) ||
                     pane->address().endsWith(QLatin1String("/ua/22.png")),
                 qPrintable(pane->address()));
        QTRY_VERIFY(pane->showsPicture());
        QTRY_VERIFY_WITH_TIMEOUT(m_form->run().voteCount() >= 1, 15000);
        QCOMPARE(m_form->control<Role::VoteCountLabel>()->text(),
                 QString::number(m_form->run().voteCount()));

        // The next cycle starts about a second later (on a loaded machine the poll may
        // first look after a third).
        QTRY_VERIFY_WITH_TIMEOUT(m_random.seeds.size() >= 2u, 15000);
        QTest::mouseClick(m_form->control<Role::StopButton>(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(
            waitFlagOf(m_form->timer(TimerRole::WaitTimer).tag()) == WaitFlag::Over, 10000);
    }

    // A Start during the first wait runs a nested cycle; the interrupted wait then ends
    // at once, and the outer cycle's second wait still ends on its own tick.
    void nestedStartOnRealTimers()
    {
        QTimer::singleShot(300, this, [this] {
            QTest::mouseClick(m_form->control<Role::StartButton>(), Qt::LeftButton);
        });
        QTimer::singleShot(2600, this, [this] {
            QTest::mouseClick(m_form->control<Role::StopButton>(), Qt::LeftButton);
        });
        QElapsedTimer clock;
        clock.start();
        QTest::mouseClick(m_form->control<Role::StartButton>(), Qt::LeftButton);
        const qint64 took = clock.elapsed();

        // 0.3 s, the nested cycle's 2 s, then the outer second wait's 1 s.
        QVERIFY2(took >= 3200 && took < 20000, qPrintable(QString::number(took)));
        QCOMPARE(m_random.seeds.size(), 2u);
        QCOMPARE(m_form->run().voteCount(), 1); // the outer bar was set back
        QVERIFY(!m_form->timer(TimerRole::NextCycleTimer).isEnabled());
    }

private:
    RealTimeBase m_time;
    RecordingMessageBox m_messages;
    ScriptedRandom m_random;
    int m_ends = 0;
    PlatformServices m_services{.time = m_time,
                                .messages = m_messages,
                                .random = m_random,
                                .programFolder = QCoreApplication::applicationDirPath(),
                                .endProgram = [this] { ++m_ends; }};
    std::unique_ptr<MainWindow> m_form;
};

QTEST_MAIN(TestRealTime)
#include "tst_realtime.moc"
