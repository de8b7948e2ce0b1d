// The paste limit: a paste cut to the room a box has left, never in half a character,
// with at most 30 marks in a row on a character; 10 MB cut at once, the window going on.

#include "support/testservices.h"

#include "window/controlfactory.h"

#include <QClipboard>

using namespace zembrac;
using namespace zembrac::test;

class TestPasteLimit final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { installFonts(); }

    // A paste is cut to the room the box has left, never in half a character, with at
    // most 30 marks in a row on a character.
    void pasteIsCutToTheRoomLeft_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("after");
        const QString marks100 = QString(100, QChar(0x0301));
        const QString full(longestBoxText, u'1');
        QTest::newRow("room for all") << ""
                                      << "3.5"
                                      << "3.5";
        QTest::newRow("a selection makes room") << full << "23"
                                                << "23";
        QTest::newRow("marks in a row") << "" << u'a' + marks100 + u'b' + marks100
                                        << u'a' + marks100.left(30) + u'b' + marks100.left(30);
        QTest::newRow("no half a character")
            << "" << QString(longestBoxText - 1, u'7') + QStringLiteral("😀")
            << QString(longestBoxText - 1, u'7');
    }
    void pasteIsCutToTheRoomLeft()
    {
        QFETCH(QString, before);
        QFETCH(QString, pasted);
        QFETCH(QString, after);
        VirtualWindow w;
        w.form->show();
        QVERIFY(QTest::qWaitForWindowActive(w.form.get()));
        auto* t4 = w.control<Role::IntervalBox>();
        QTest::mouseClick(t4, Qt::LeftButton);
        t4->setText(before);
        t4->selectAll();
        QGuiApplication::clipboard()->setText(pasted);
        QTest::keyClick(t4, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(t4->text(), after);
    }

    // A paste of 10 MB is cut at the longest text a box takes, and the window goes on.
    void enormousPasteIsCut()
    {
        VirtualWindow w;
        w.form->show();
        QVERIFY(QTest::qWaitForWindowActive(w.form.get()));
        auto* t4 = w.control<Role::IntervalBox>();
        QGuiApplication::clipboard()->setText(QString(10 * 1024 * 1024, u'7'));
        QTest::mouseClick(t4, Qt::LeftButton);
        t4->selectAll();
        QTest::keyClick(t4, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(t4->text(), QString(longestBoxText, u'7'));
        QTest::mouseClick(w.control<Role::AccountBox>(), Qt::LeftButton);
        QCOMPARE(w.control<Role::AccountBox>()->text(), QString());
    }
};

QTEST_MAIN(TestPasteLimit)
#include "tst_pastelimit.moc"
