// Start-up (skin, centring, blank pane, launch time), the self-clearing input boxes and
// Exit, inside the test process. The real program's exit is checked from outside by the
// end-to-end tests.

#include "support/testservices.h"

#include "desktop/programfolder.h"
#include "look/look.h"
#include "skinsheet/skinsheet.h"
#include "text/datetimetext.h"
#include "widgets/label.h"
#include "widgets/messagebox.h"
#include "widgets/picturepane.h"
#include "window/centring.h"
#include "window/controlfactory.h"
#include "window/skincheck.h"

#include <QClipboard>
#include <QFile>
#include <QFontDatabase>
#include <QHash>
#include <QMessageBox>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cmath>

using namespace zembrac;
using namespace zembrac::test;

namespace {

// Reads one pixel of the widget as it is drawn. The point is in the widget's own coordinates,
// while the grabbed image is in device pixels, hence the scaling: at a ratio of 2, the point (10,
// 5) is read at (20, 10).
QColor pixelAt(QWidget* widget, QPoint at)
{
    return widget->grab().toImage().pixelColor(at * widget->devicePixelRatioF());
}

// Relative luminance, as contrast ratios are worked out from it.
double luminance(const QColor& colour)
{
    const auto linear = [](float channel) {
        return channel <= 0.04045f ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

} // namespace

class TestStartup final : public QObject {
    Q_OBJECT

private slots:
    // Runs once, before the first window is built, so that all the tests draw with the same fonts
    // and look.
    void initTestCase()
    {
        installFonts();
        installWindowLook();
    }
    // Runs after each test, failed ones too. A skin outlives the window that applied it, and the
    // tests that expect an empty style sheet would otherwise be at the mercy of the test before
    // them.
    void cleanup() { qApp->setStyleSheet(QString()); }

    void paneIsBlankAndLaunchTimeShown()
    {
        VirtualWindow w;
        auto* pane = w.control<Role::PicturePane>();
        QCOMPARE(pane->address(), blankPage());
        QVERIFY(!pane->showsPicture());
        const QString launch = w.control<Role::LaunchTimeLabel>()->text();
        QCOMPARE(launch, QStringLiteral("2026/12/16 14:05:09"));
        // The text carries whole seconds and the window's clock has not been moved since launch,
        // so the parsed text equals the clock exactly.
        QCOMPARE(parseDateTimeText(launch), w.time.now());

        // The launch time is written once.
        w.fillValidInputs(QStringLiteral("1"));
        // The click on Stop is set for 2500 before Start is clicked, so that it falls within the
        // run.
        w.clickAt<Role::StopButton>(2500);
        w.click<Role::StartButton>();
        // Takes the clock well past the stop, so a label that followed the time would by now read
        // differently.
        w.time.runUntil(10000);
        QCOMPARE(w.control<Role::LaunchTimeLabel>()->text(), launch);
    }

    void centringArithmetic_data()
    {
        // Sizes are in twips and the position is (screen - window) / 2 on each axis. First row:
        // (19200 - 8040) / 2 = 5580 and (15360 - 7860) / 2 = 3750.
        QTest::addColumn<QSizeF>("screen");
        QTest::addColumn<QSizeF>("window");
        QTest::addColumn<QPointF>("position");
        QTest::newRow("1280x1024 screen")
            << QSizeF(19200, 15360) << QSizeF(8040, 7860) << QPointF(5580, 3750);
        QTest::newRow("half twip kept")
            << QSizeF(19201, 15361) << QSizeF(8040, 7860) << QPointF(5580.5, 3750.5);
        // The plain sum is not held at zero: (6000 - 8040) / 2 = -1020. Keeping the window on the
        // screen is left to framePosition.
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
        // Centring goes by the whole screen, and the work area only sets the least left and top.
        // The two halves are taken separately in whole pixels: 1024 / 2 - 545 / 2 = 512 - 272 =
        // 240, where halving the difference of 479 would give 239.
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QRect>("workArea");
        QTest::addColumn<QSize>("outer");
        QTest::addColumn<QPoint>("position");
        const QRect screen(0, 0, 1280, 1024);
        QTest::newRow("fits") << screen << screen << QSize(538, 545) << QPoint(371, 240);
        // The panel takes the top 32 pixels, yet the window stays at 240: it is already clear of
        // the panel, and it is not centred anew in what remains.
        QTest::newRow("fits beside a panel")
            << screen << QRect(0, 32, 1280, 992) << QSize(538, 545) << QPoint(371, 240);
        // The axes are treated apart. Across, 640 - 537 = 103 stands; down, 512 - 536 = -24 is
        // moved to 0.
        QTest::newRow("taller than the screen")
            << screen << screen << QSize(1074, 1072) << QPoint(103, 0);
        // The frame would fit the screen, at 512 - 500 = 12, but that lies under the panel, so the
        // top moves to 32.
        QTest::newRow("taller than the work area")
            << screen << QRect(0, 32, 1280, 992) << QSize(1074, 1000) << QPoint(103, 32);
        QTest::newRow("wider and taller")
            << screen << QRect(48, 0, 1232, 1024) << QSize(1300, 1100) << QPoint(48, 0);
        // The screen's own origin is added: 1280 + 960 - 269 = 1971 across, and 540 - 272 = 268
        // down.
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
        // The position and the outer size both include the frame. The expected point is built from
        // the screen's size alone, so it supposes a screen with its origin at (0, 0) and a window
        // that fits it.
        QCOMPARE(w.form->pos(), QPoint(screen.width() / 2 - outer.width() / 2,
                                       screen.height() / 2 - outer.height() / 2));
    }

    void shippedSkinGivesTheLook()
    {
        VirtualWindow w;
        QVERIFY(qApp->styleSheet().contains(QLatin1String("QPushButton")));
        auto* start = w.control<Role::StartButton>();
        // Taken 25 to the left of the centre, to read the button's face and not its centred
        // caption.
        const QColor face = pixelAt(start, start->rect().center() + QPoint(-25, 0));
        // A grey face has blue equal to red. The skin must put blue more than 60 above it, and
        // missingSkinIsIgnored allows at most 30, so no one colour can pass both tests.
        QVERIFY2(face.blue() > face.red() + 60, qPrintable(face.name()));
        // The window's own label colours still show.
        auto* contact = w.control<Role::ContactLabel>();
        QCOMPARE(contact->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    }

    // The focused button carries a mark a user sees at a glance: pixels that only the
    // focused button has, at least 3:1 against the face beside them.
    void focusedButtonShowsAMark()
    {
        VirtualWindow w;
        w.form->show();
        QVERIFY(QTest::qWaitForWindowActive(w.form.get()));
        auto* start = w.control<Role::StartButton>();
        QVERIFY(start->hasFocus());
        const QImage focused = start->grab().toImage();
        const QImage plain = w.control<Role::ExitButton>()->grab().toImage();
        QCOMPARE(focused.size(), plain.size());
        // Left of the captions, inside the border: the mark and the face only.
        double contrast = 0;
        for (int y = 4; y < focused.height() - 4; ++y) {
            for (int x = 2; x < 12; ++x) {
                const QColor mark = focused.pixelColor(x, y);
                const QColor face = plain.pixelColor(x, y);
                const double lighter = std::max(luminance(mark), luminance(face));
                const double darker = std::min(luminance(mark), luminance(face));
                contrast = std::max(contrast, (lighter + 0.05) / (darker + 0.05));
            }
        }
        qInfo() << "the focus mark's contrast against the face:" << contrast;
        QVERIFY2(contrast >= 3.0, qPrintable(QString::number(contrast)));
    }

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

    // Stop, disabled once clicked, reads plainly (3:1 or more between its caption and its
    // face) and plainly differs from the enabled buttons (grey, not blue).
    void disabledStopIsReadable()
    {
        VirtualWindow w;
        auto* stop = w.control<Role::StopButton>();
        stop->click();
        QVERIFY(!stop->isEnabled());
        const QImage image = stop->grab().toImage();
        QHash<QRgb, int> counts;
        for (int y = 3; y < image.height() - 3; ++y) {
            for (int x = 3; x < image.width() - 3; ++x)
                ++counts[image.pixel(x, y)];
        }
        const QColor face = QColor::fromRgb(
            std::max_element(counts.cbegin(), counts.cend()).key()); // the commonest colour
        double contrast = 0;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
            const double lighter = std::max(luminance(QColor::fromRgb(it.key())), luminance(face));
            const double darker = std::min(luminance(QColor::fromRgb(it.key())), luminance(face));
            contrast = std::max(contrast, (lighter + 0.05) / (darker + 0.05));
        }
        qInfo() << "the disabled caption's contrast against its face" << face.name() << contrast;
        QVERIFY2(contrast >= 3.0, qPrintable(QString::number(contrast)));
        QVERIFY2(face.blue() - face.red() < 40, qPrintable(face.name()));
    }

    // The 提示 box's button is at least as large as a Windows message box's, 75 x 23.
    void messageBoxButtonHasWindowsProportions()
    {
        VirtualWindow w;
        QSize button;
        QTimer::singleShot(0, [&button] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                button = box->defaultButton()->size();
                box->accept();
            }
        });
        QtMessageBox().showError(w.form.get(), QStringLiteral("提示"),
                                 QStringLiteral("请先填写公众号"));
        QVERIFY2(button.width() >= 75 && button.height() >= 23,
                 qPrintable(QStringLiteral("%1 x %2").arg(button.width()).arg(button.height())));
    }

    void missingSkinIsIgnored()
    {
        // The folder exists but is empty, so the skin is what is missing and not the folder.
        QTemporaryDir folder;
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
        // Here the folder does have a name; the case without one is made by handing the window
        // std::nullopt.
        QCOMPARE(programFolder(), std::optional(QCoreApplication::applicationDirPath()));
        VirtualWindow w(std::nullopt);
        QCOMPARE(qApp->styleSheet(), QString());
        w.fillValidInputs(QStringLiteral("1"));
        w.clickAt<Role::StopButton>(10);
        w.click<Role::StartButton>();
        QCOMPARE(w.form->run().voteCount(), 1);
        auto* pane = w.control<Role::PicturePane>();
        // A vote has been counted by now, so the blank pane shows that a run without a folder
        // still ends normally and has no picture to show.
        QCOMPARE(pane->address(), blankPage());
        QVERIFY(!pane->showsPicture());
    }

    // A skin is data: what would set a control's property is dropped, the look is kept.
    void skinKeepsTheLookOnly()
    {
        QTemporaryDir folder;
        QFile skin(folder.filePath(QStringLiteral("abc.she")));
        QVERIFY(skin.open(QIODevice::WriteOnly));
        skin.write("QPushButton { color: #800000; }\nQLineEdit { qproperty-text: \"x\"; }\n");
        // Closed before the window is built, so that the buffered text is in the file when the
        // skin is read.
        skin.close();
        VirtualWindow w(folder.path());
        // The comparison is exact, so it also fixes the form the reader writes: one declaration to
        // a line, indented by four spaces. The QLineEdit rule is gone altogether, its single
        // declaration having been dropped.
        QCOMPARE(qApp->styleSheet(), QStringLiteral("QPushButton {\n    color: #800000;\n}\n"));
        // Had the property rule come through, the box would read "x".
        QCOMPARE(w.control<Role::IntervalBox>()->text(), QStringLiteral("2"));
    }

    // A skin is judged by what it draws. Whatever its rules say, a caption that does not
    // read against its own ground in a state a person can reach, a caption cut off, or a
    // control grown over another, is found, and named in the line that refuses the skin.
    // These sheets go to Qt as written, past the reader's allow-list. A fault of "*" is
    // any fault.
    void unreadableSkinsAreFound_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QString>("fault");
        QFile shipped(QCoreApplication::applicationDirPath() + QStringLiteral("/abc.she"));
        QVERIFY(shipped.open(QIODevice::ReadOnly));
        QTest::newRow("shipped skin") << QString::fromUtf8(shipped.readAll()) << QString();
        QTest::newRow("readable colours")
            << "QPushButton { color: #800000 } QLabel { color: #202020 }" << QString();
        QTest::newRow("Exit in the window's colour")
            << "QWidget#Form1 { background: #eef2f6 } QPushButton#Command3, "
               "QPushButton#Command3:focus, QPushButton#Command3:hover, "
               "QPushButton#Command3:pressed { color: #eef2f6; background: #eef2f6; "
               "border: none; outline: none }"
            << "Command3 at rest draws its caption at 1.0:1";
        QTest::newRow("Exit see-through by QObject")
            << "QObject#Command3, QObject#Command3:focus, QObject#Command3:hover "
               "{ background: transparent; color: transparent; border: none; outline: none }"
            << "Command3 at rest";
        QTest::newRow("under the mouse") << "QPushButton:hover { color: #808080; background: "
                                            "#808080 }"
                                         << "Command1 under the pointer";
        QTest::newRow("pressed") << "QPushButton:pressed { color: #28609f; background: #28609f }"
                                 << "Command1 pressed";
        QTest::newRow("disabled Stop")
            << "QPushButton:disabled { color: #d5dce5; background: #d5dce5 }"
            << "Command2 disabled";
        QTest::newRow("message box in black")
            << "QMessageBox { background: #000 } QMessageBox QLabel { color: #000 } "
               "QMessageBox QPushButton { color: #000; background: #000; border: none }"
            << "the 提示 box's text";
        QTest::newRow("message box's button")
            << "QMessageBox QPushButton { color: #fff; background: #fff; border: none }"
            << "the 提示 box's 确定 at rest";
        QTest::newRow("blank inputs") << "QLineEdit { color: #fff; background: #fff }"
                                      << "Text1 at rest";
        QTest::newRow("pale captions")
            << "QWidget#Form1 { background: #eef2f6 } QLabel { color: #eef2f6 }"
            << "at rest draws its caption at 1.0:1";
        QTest::newRow("status line on green") << "QLabel#Label15 { background: #00ff00 }"
                                              << "Label15 at rest";
        QTest::newRow("caption cut off") << "QPushButton { font-size: 32px; padding: 8px }"
                                         << "Command1 at rest cuts its caption off";
        QTest::newRow("large fonts")
            << "QPushButton, QLineEdit, QLabel { font-size: 32px; padding: 8px; "
               "border: 4px solid #000 }"
            << "*";
        QTest::newRow("labels grown over others") << "QLabel { font-size: 24px }"
                                                  << "now overlap";

        // States a person brings the controls into, each caption where it stands.
        QTest::newRow("boxes with the focus") << "QLineEdit:focus { color: #fff }"
                                              << "Text1 with the focus";
        QTest::newRow("boxes under the pointer") << "QLineEdit:hover { color: #fff }"
                                                 << "Text1 under the pointer draws";
        QTest::newRow("a focus border that leaves a sliver")
            << "QLineEdit:focus { border: 4px solid #3a7bc6; padding: 8px }"
            << "Text1 with the focus shows";
        QTest::newRow("selection in its own colour")
            << "QLineEdit { selection-color: #3a7bc6; selection-background-color: #3a7bc6 }"
            << "Text1 with its text selected draws";
        QTest::newRow("options checked, with the focus")
            << "QRadioButton:checked:focus { color: #fff }"
            << "Option1 checked, with the focus draws";
        QTest::newRow("check boxes clear, with the focus")
            << "QCheckBox:unchecked:focus { color: #fff; background: #fff }"
            << "Check1 clear, with the focus draws";
        QTest::newRow("labels under the pointer")
            << "QLabel:hover { color: #fff; background: #fff }"
            << "Label16 under the pointer draws";
        QTest::newRow("the window under the pointer") << "QWidget#Form1:hover { background: #000 }"
                                                      << "Frame1 at rest draws";
        QTest::newRow("pressed, the pointer moved off")
            << "QPushButton:pressed { color: #28609f; background: #28609f } "
               "QPushButton:pressed:hover { color: #fff }"
            << "Command1 pressed, the pointer moved off it draws";
        QTest::newRow("a caption run under another control") << "#Label17 { font-size: 32px }"
                                                             << "Text1 and Label17 now overlap";
        // A hovered menu item keeps the skin's colour on the selection's ground: the skin
        // gives a light one (Windows' own is a dark blue).
        QTest::newRow("every widget in a dark colour, the menus too")
            << "QWidget { color: #202020; selection-color: #202020; "
               "selection-background-color: #c8d8f0 }"
            << QString();
        QTest::newRow("the boxes' context menu in the window's colour")
            << "QWidget { color: #eef2f6 } QLabel, QLineEdit, QPushButton, QRadioButton, "
               "QCheckBox, QGroupBox { color: #000 }"
            << "the context menu of Text1, its item";
        QTest::newRow("a sliver of a button")
            << "QPushButton { color: #000; border: none; background: qlineargradient(x1:0, "
               "y1:0, x2:1, y2:0, stop:0 #fff, stop:0.38 #fff, stop:0.381 #000, stop:1 #000) }"
            << "Command1 at rest shows";
    }
    void unreadableSkinsAreFound()
    {
        QFETCH(QString, sheet);
        QFETCH(QString, fault);
        VirtualWindow w(std::nullopt);
        const ControlPlaces unskinned = placesOf(*w.form, w.form->controls());
        QWidget* const focus = QApplication::focusWidget();
        qApp->setStyleSheet(sheet);
        const std::optional<QString> found = skinFault(w.form->forSkinCheck(), unskinned);
        if (fault.isEmpty())
            QVERIFY2(!found, qPrintable(found.value_or(QString())));
        else
            QVERIFY2(found && (fault == u'*' || found->contains(fault)),
                     qPrintable(found.value_or(QStringLiteral("nothing found"))));
        // The check leaves the window as it found it.
        QCOMPARE(QApplication::focusWidget(), focus);
        QCOMPARE(w.control<Role::StatusLabel>()->text(), QString());
    }

    // No rule a skin may give tells an inactive window from an active one with no control
    // focused: the check draws the one for both.
    void inactiveWindowDrawsAsActive()
    {
        const QString states = QStringLiteral(
            ":hover { color: #123456 } :pressed { color: #234567 } :focus { color: #345678 } "
            ":disabled { color: #456789 } :enabled { background: #fedcba } "
            ":checked { color: #56789a } :unchecked { color: #6789ab }");
        qApp->setStyleSheet(allowedSheet(states, QFontDatabase::families()));
        VirtualWindow w(std::nullopt);
        w.form->show();
        QVERIFY(QTest::qWaitForWindowActive(w.form.get()));
        QApplication::focusWidget()->clearFocus();
        const QImage active = w.form->grab().toImage();
        // Another window takes the activation, as a person's click elsewhere does.
        QWidget other;
        other.resize(64, 64);
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QTRY_VERIFY(!w.form->isActiveWindow());
        QCOMPARE(w.form->grab().toImage(), active);
        qApp->setStyleSheet(QString());
    }

    // A skin found unreadable is not applied: the window is drawn as the program draws it.
    void unreadableSkinIsNotApplied()
    {
        QTemporaryDir folder;
        QFile skin(folder.filePath(QStringLiteral("abc.she")));
        QVERIFY(skin.open(QIODevice::WriteOnly));
        // Caption and ground share one colour, a contrast of 1:1. The rule names a single button,
        // yet the whole sheet is refused.
        skin.write("QPushButton#Command3 { color: #eef2f6; background: #eef2f6 }\n");
        skin.close();
        VirtualWindow w(folder.path());
        QCOMPARE(qApp->styleSheet(), QString());
    }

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

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
