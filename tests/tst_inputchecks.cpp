// Start's input checks, through the window: order, exact placeholders, "http", the
// interval bounds, one message at most, and a run started only on a pass.

#include "support/testservices.h"

#include "widgets/messagebox.h"

#include <QImage>
#include <QMessageBox>
#include <QPixmap>
#include <QTimer>

#include <memory>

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

        const QString noAccount = QStringLiteral("请先填写公众号");
        const QString noAddress = QStringLiteral("请先填写活动网址");
        const QString noHttp = QStringLiteral("活动网址以http开头");
        const QString noOption = QStringLiteral("请先填写投票对象名称");
        const QString badInterval = QStringLiteral("投票间隔为1～30数字");

        auto row = [&](const char* name, const QString& t1, const QString& t2, const QString& t3,
                       const QString& t4, const QString& message) {
            QTest::newRow(name) << t1 << t2 << t3 << t4 << message;
        };
        row("all initial texts", "填投票活动的公众号", "微信分享链接的网址", "投票选项名称", "2",
            noAccount);
        row("all pass", account, address, option, interval, {});
        row("account empty", "", address, option, interval, noAccount);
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
        row("every box wrong, first reported", "", "", "", "", noAccount);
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

    // The real box: modal, titled, error icon, one OK button.
    void realMessageBoxShowsTheErrorIconAndOneButton()
    {
        QtMessageBox messages;
        QString title;
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        int buttons = 0;
        bool modal = false;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            buttons = static_cast<int>(box->buttons().size());
            modal = box->isModal();
            box->defaultButton()->click();
        });
        messages.showError(nullptr, QStringLiteral("提示"), QStringLiteral("请先填写公众号"));
        QCOMPARE(title, QStringLiteral("提示"));
        QCOMPARE(text, QStringLiteral("请先填写公众号"));
        QCOMPARE(icon, QMessageBox::Critical);
        QCOMPARE(buttons, 1);
        QVERIFY(modal);
    }

    // The box the skin check draws is the shown one to the pixel, without its error kind.
    void drawnOnlyBoxDrawsAsTheShownOne()
    {
        const auto drawn = [](BoxUse use) {
            const std::unique_ptr<QMessageBox> box =
                errorBox(nullptr, QStringLiteral("提示"), QStringLiteral("请先填写公众号"), use);
            box->setAttribute(Qt::WA_DontShowOnScreen);
            box->show();
            return box->grab().toImage();
        };
        const QImage shown = drawn(BoxUse::Shown);
        QVERIFY(!shown.isNull());
        QCOMPARE(drawn(BoxUse::DrawnOnly), shown);
    }
};

QTEST_MAIN(TestInputChecks)
#include "tst_inputchecks.moc"
