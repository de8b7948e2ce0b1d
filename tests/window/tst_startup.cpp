// Start-up: the blank pane and the launch time, the window centred on its screen, the
// skin read from the program folder and kept, ignored or refused whole, and a program
// folder that cannot be named.

#include "support/programfolder.h"
#include "support/testservices.h"

#include "desktop/programfolder.h"
#include "look/look.h"
#include "text/datetimetext.h"
#include "widgets/label.h"
#include "widgets/picturepane.h"
#include "window/centring.h"

#include <QScreen>

#include <algorithm>

using namespace zembrac;
using namespace zembrac::test;

namespace {

QColor pixelAt(QWidget* widget, QPoint at)
{
    return widget->grab().toImage().pixelColor(at * widget->devicePixelRatioF());
}

} // namespace

class TestStartup final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        installFonts();
        installWindowLook();
    }
    void cleanup() { qApp->setStyleSheet(QString()); }

    void paneIsBlankAndLaunchTimeShown()
    {
        VirtualWindow w;
        auto* pane = w.control<Role::PicturePane>();
        QCOMPARE(pane->address(), blankPage());
        QVERIFY(!pane->showsPicture());
        const QString launch = w.control<Role::LaunchTimeLabel>()->text();
        QCOMPARE(launch, QStringLiteral("2026/12/16 14:05:09"));

        // The launch time is written once.
        w.fillValidInputs(QStringLiteral("1"));
        w.clickAt<Role::StopButton>(2500);
        w.click<Role::StartButton>();
        w.time.runUntil(10000);
        QCOMPARE(w.control<Role::LaunchTimeLabel>()->text(), launch);
    }

    void centringArithmetic_data()
    {
        QTest::addColumn<QSizeF>("screen");
        QTest::addColumn<QSizeF>("window");
        QTest::addColumn<QPointF>("position");
        QTest::newRow("1280x1024 screen")
            << QSizeF(19200, 15360) << QSizeF(8040, 7860) << QPointF(5580, 3750);
        QTest::newRow("half twip kept")
            << QSizeF(19201, 15361) << QSizeF(8040, 7860) << QPointF(5580.5, 3750.5);
        QTest::newRow("window larger than screen")
            << QSizeF(6000, 5000) << QSizeF(8040, 7860) << QPointF(-1020, -1430);
        QTest::newRow("with frame")
            << QSizeF(28800, 16200) << QSizeF(8250, 8355) << QPointF(10275, 3922.5);
    }
    void centringArithmetic()
    {
        QFETCH(QSizeF, screen);
        QFETCH(QSizeF, window);
        QFETCH(QPointF, position);
        QCOMPARE(centredPosition(screen, window), position);
    }

    // Centred where the window fits; where it does not (scale 2 on a 1280 x 1024 screen),
    // its frame starts at the work area's edge, so the title bar stays on the screen.
    void framePlacement_data()
    {
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QRect>("workArea");
        QTest::addColumn<QSize>("outer");
        QTest::addColumn<QPoint>("position");
        const QRect screen(0, 0, 1280, 1024);
        QTest::newRow("fits") << screen << screen << QSize(538, 545) << QPoint(371, 240);
        QTest::newRow("fits beside a panel")
            << screen << QRect(0, 32, 1280, 992) << QSize(538, 545) << QPoint(371, 240);
        QTest::newRow("taller than the screen")
            << screen << screen << QSize(1074, 1072) << QPoint(103, 0);
        QTest::newRow("taller than the work area")
            << screen << QRect(0, 32, 1280, 992) << QSize(1074, 1000) << QPoint(103, 32);
        QTest::newRow("wider and taller")
            << screen << QRect(48, 0, 1232, 1024) << QSize(1300, 1100) << QPoint(48, 0);
        QTest::newRow("second screen") << QRect(1280, 0, 1920, 1080) << QRect(1280, 0, 1920, 1080)
                                       << QSize(538, 545) << QPoint(1280 + 691, 268);
    }
    void framePlacement()
    {
        QFETCH(QRect, screen);
        QFETCH(QRect, workArea);
        QFETCH(QSize, outer);
        QFETCH(QPoint, position);
        QCOMPARE(framePosition(screen, workArea, outer), position);
    }

    void windowIsCentredOnItsScreen()
    {
        VirtualWindow w;
        const QSize screen = w.form->screen()->geometry().size();
        const QSize outer = w.form->frameGeometry().size();
        QCOMPARE(w.form->pos(), QPoint(screen.width() / 2 - outer.width() / 2,
                                       screen.height() / 2 - outer.height() / 2));
    }

    void shippedSkinGivesTheLook()
    {
        VirtualWindow w;
        QVERIFY(qApp->styleSheet().contains(QLatin1String("QPushButton")));
        auto* start = w.control<Role::StartButton>();
        const QColor face = pixelAt(start, start->rect().center() + QPoint(-25, 0));
        QVERIFY2(face.blue() > face.red() + 60, qPrintable(face.name()));
        // The window's own label colours still show.
        auto* contact = w.control<Role::ContactLabel>();
        QCOMPARE(contact->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    }

    void missingSkinIsIgnored()
    {
        const TestProgramFolder folder;
        VirtualWindow w(folder.path());
        QCOMPARE(qApp->styleSheet(), QString());
        auto* start = w.control<Role::StartButton>();
        const QColor face = pixelAt(start, start->rect().center() + QPoint(-25, 0));
        QVERIFY2(face.blue() <= face.red() + 30, qPrintable(face.name()));
        w.fillValidInputs(QStringLiteral("1"));
        w.clickAt<Role::StopButton>(10);
        w.click<Role::StartButton>();
        QCOMPARE(w.form->run().voteCount(), 1);
    }

    // A folder that cannot be named as text: no skin, no pictures, the run goes on.
    void unnamedProgramFolderNamesNoFile()
    {
        QCOMPARE(programFolder(), std::optional(QCoreApplication::applicationDirPath()));
        VirtualWindow w(std::nullopt);
        QCOMPARE(qApp->styleSheet(), QString());
        w.fillValidInputs(QStringLiteral("1"));
        w.clickAt<Role::StopButton>(10);
        w.click<Role::StartButton>();
        QCOMPARE(w.form->run().voteCount(), 1);
        auto* pane = w.control<Role::PicturePane>();
        QCOMPARE(pane->address(), blankPage());
        QVERIFY(!pane->showsPicture());
    }

    // A skin is data: what would set a control's property is dropped, the look is kept.
    void skinKeepsTheLookOnly()
    {
        const TestProgramFolder folder;
        QVERIFY(folder.writeSkin(
            "QPushButton { color: #800000; }\nQLineEdit { qproperty-text: \"x\"; }\n"));
        VirtualWindow w(folder.path());
        QCOMPARE(qApp->styleSheet(), QStringLiteral("QPushButton {\n    color: #800000;\n}\n"));
        QCOMPARE(w.control<Role::IntervalBox>()->text(), QStringLiteral("2"));
    }

    // A skin found unreadable is not applied: the window is drawn as the program draws it.
    void unreadableSkinIsNotApplied()
    {
        const TestProgramFolder folder;
        const QByteArray unreadable =
            "QPushButton#Command3 { color: #eef2f6; background: #eef2f6 }\n";
        QVERIFY(folder.writeSkin(unreadable));
        VirtualWindow w(folder.path());
        QCOMPARE(qApp->styleSheet(), QString());
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
