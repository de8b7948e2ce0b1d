// The window in use, inside the test process: the pane's place in the tab order, the
// self-clearing input boxes, a re-activation that keeps typed text, and Exit. The real
// program's exit is checked from outside by the end-to-end tests.

#include "support/testservices.h"

#include "widgets/picturepane.h"

using namespace zembrac;
using namespace zembrac::test;

class TestWindow final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { installFonts(); }

    // The pane, like a browser's page, takes the focus by Tab, shows it with a frame, and
    // passes Tab on.
    void paneTakesTheFocusInTurn()
    {
        VirtualWindow w;
        w.form->show();
        QVERIFY(QTest::qWaitForWindowActive(w.form.get()));
        auto* pane = w.control<Role::PicturePane>();
        const QImage unfocused = pane->grab().toImage();
        auto* interval = w.control<Role::IntervalBox>();
        interval->setFocus();
        QTest::keyClick(interval, Qt::Key_Tab);
        QVERIFY(pane->hasFocus());
        QVERIFY(pane->grab().toImage() != unfocused);
        QTest::keyClick(pane, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w.control<Role::RequiredVotesBox>());
        QCOMPARE(pane->grab().toImage(), unfocused);
    }

    void enteringTheUpperBoxesClearsThem()
    {
        VirtualWindow w;
        w.form->show();
        QVERIFY(QTest::qWaitForWindowActive(w.form.get()));
        auto* t1 = w.control<Role::AccountBox>();
        auto* t2 = w.control<Role::AddressBox>();
        auto* t3 = w.control<Role::OptionBox>();
        QCOMPARE(t1->text(), QStringLiteral("填投票活动的公众号")); // focus starts on Start

        // By mouse, typed text included.
        QTest::mouseClick(t1, Qt::LeftButton);
        QVERIFY(t1->hasFocus());
        QCOMPARE(t1->text(), QString());
        QTest::keyClicks(t1, QStringLiteral("gh_1"));
        QTest::mouseClick(t2, Qt::LeftButton);
        QCOMPARE(t2->text(), QString());
        QCOMPARE(t1->text(), QStringLiteral("gh_1"));
        QTest::mouseClick(t1, Qt::LeftButton);
        QCOMPARE(t1->text(), QString());

        // By keyboard: from Exit, Tab reaches t3, then t2, then t1.
        t1->setText(QStringLiteral("a"));
        t2->setText(QStringLiteral("b"));
        t3->setText(QStringLiteral("c"));
        w.control(Role::ExitButton)->setFocus();
        QTest::keyClick(w.control(Role::ExitButton), Qt::Key_Tab);
        QVERIFY(t3->hasFocus());
        QCOMPARE(t3->text(), QString());
        QCOMPARE(t2->text(), QStringLiteral("b"));
        QTest::keyClick(t3, Qt::Key_Tab);
        QCOMPARE(t2->text(), QString());
        QTest::keyClick(t2, Qt::Key_Tab);
        QCOMPARE(t1->text(), QString());

        // t4 and Text1 keep their texts.
        QTest::keyClick(t1, Qt::Key_Tab);
        QVERIFY(w.control(Role::IntervalBox)->hasFocus());
        QCOMPARE(w.control<Role::IntervalBox>()->text(), QStringLiteral("2"));
        QTest::mouseClick(w.control(Role::RequiredVotesBox), Qt::LeftButton);
        QVERIFY(w.control(Role::RequiredVotesBox)->hasFocus());
        QCOMPARE(w.control<Role::RequiredVotesBox>()->text(), QStringLiteral("1000"));
    }

    void reactivatingTheWindowKeepsTypedText()
    {
        VirtualWindow w;
        w.form->show();
        QVERIFY(QTest::qWaitForWindowActive(w.form.get()));
        auto* t1 = w.control<Role::AccountBox>();
        QTest::mouseClick(t1, Qt::LeftButton);
        QTest::keyClicks(t1, QStringLiteral("gh_1"));

        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        w.form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.form.get()));
        QVERIFY(t1->hasFocus());
        QCOMPARE(t1->text(), QStringLiteral("gh_1"));

        // A click into another box while the window is inactive is the user entering it.
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        auto* t2 = w.control<Role::AddressBox>();
        QTest::mouseClick(t2, Qt::LeftButton);
        w.form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.form.get()));
        QVERIFY(t2->hasFocus());
        QCOMPARE(t2->text(), QString());
        QCOMPARE(t1->text(), QStringLiteral("gh_1"));
    }

    void exitEndsTheProgram()
    {
        VirtualWindow w;
        w.form->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.form.get()));
        w.click<Role::ExitButton>();
        QCOMPARE(w.programEnds, 1);
        QVERIFY(!w.form->isVisible());
    }

    void closingFromTheTitleBarEndsTheProgramToo()
    {
        VirtualWindow w;
        w.form->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.form.get()));
        QVERIFY(w.form->close());
        QCOMPARE(w.programEnds, 1);
    }
};

QTEST_MAIN(TestWindow)
#include "tst_window.moc"
