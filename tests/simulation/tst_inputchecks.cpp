// Start's input checks through the window: a failed check shows its one message in a
// 提示 box, leaves the texts as typed and starts nothing; a pass starts the run.

#include "support/testservices.h"

using namespace zembrac;
using namespace zembrac::test;

namespace {
const QString& account = validInputs.account;
const QString& address = validInputs.address;
const QString& option = validInputs.option;
const QString& interval = validInputs.interval;
} // namespace

class TestInputChecks final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { installFonts(); }
    void checks_data()
    {
        QTest::addColumn<QString>("t1");
        QTest::addColumn<QString>("t2");
        QTest::addColumn<QString>("t3");
        QTest::addColumn<QString>("t4");
        QTest::addColumn<QString>("message"); // empty: all checks pass

        // One row for each message and for a pass: the messages' order and wording are
        // the core's (tst_core).
        QTest::newRow("all pass") << account << address << option << interval << QString();
        QTest::newRow("all initial texts") << "填投票活动的公众号"
                                           << "微信分享链接的网址"
                                           << "投票选项名称"
                                           << "2" << QStringLiteral("请先填写公众号");
        QTest::newRow("address empty")
            << account << "" << option << interval << QStringLiteral("请先填写活动网址");
        QTest::newRow("address without http")
            << account << "abc" << option << interval << QStringLiteral("活动网址以http开头");
        QTest::newRow("option placeholder") << account << address << "投票选项名称" << interval
                                            << QStringLiteral("请先填写投票对象名称");
        QTest::newRow("interval 31")
            << account << address << option << "31" << QStringLiteral("投票间隔为1～30数字");
    }
    void checks()
    {
        QFETCH(QString, t1);
        QFETCH(QString, t2);
        QFETCH(QString, t3);
        QFETCH(QString, t4);
        QFETCH(QString, message);

        VirtualWindow window;
        window.control<Role::AccountBox>()->setText(t1);
        window.control<Role::AddressBox>()->setText(t2);
        window.control<Role::OptionBox>()->setText(t3);
        window.control<Role::IntervalBox>()->setText(t4);
        // A failed check returns at once; a pass starts a run, which Stop ends.
        window.clickAt<Role::StopButton>(100);
        window.click<Role::StartButton>();

        if (message.isEmpty()) {
            QVERIFY(window.messages.shown.empty());
            QVERIFY(window.form->run().latestStart()); // the run started
        } else {
            QCOMPARE(window.messages.shown.size(), 1u);
            QCOMPARE(window.messages.shown.front().title, QStringLiteral("提示"));
            QCOMPARE(window.messages.shown.front().text, message);
            QVERIFY(!window.form->run().latestStart());
            QVERIFY(!window.timer(TimerRole::ClockTimer).isEnabled()); // nothing started
            QCOMPARE(window.control<Role::IntervalBox>()->text(), t4); // texts left as typed
        }
    }

    // A failed check after a pass starts nothing: the start time stays the first one.
    void failAfterPassStartsNothing()
    {
        VirtualWindow window;
        window.fillValidInputs();
        window.clickAt<Role::StopButton>(100);
        window.click<Role::StartButton>();
        const std::optional<QDateTime> started = window.form->run().latestStart();
        QVERIFY(started);
        window.time.runUntil(5000);
        window.control<Role::IntervalBox>()->setText(QStringLiteral("99"));
        window.click<Role::StartButton>();
        QCOMPARE(window.form->run().latestStart(), started);
        QVERIFY(!window.timer(TimerRole::ClockTimer).isEnabled());
        QCOMPARE(window.messages.shown.size(), 1u);
    }
};

QTEST_MAIN(TestInputChecks)
#include "tst_inputchecks.moc"
