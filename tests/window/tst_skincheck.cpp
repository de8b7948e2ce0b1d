// The skin check: a table of sheets judged by what they draw, each with the part of the
// line that refuses it; an inactive window drawn as an active one; the shipped skin's
// focus mark and disabled Stop, which read.

#include "support/testservices.h"

#include "look/inkcontrast.h"
#include "look/look.h"
#include "skinsheet/skinsheet.h"
#include "widgets/label.h"
#include "window/skincheck.h"

#include <QFile>
#include <QFontDatabase>
#include <QHash>
#include <QRegularExpression>

#include <algorithm>

using namespace zembrac;
using namespace zembrac::test;

class TestSkinCheck final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        installFonts();
        installWindowLook();
    }
    void cleanup() { qApp->setStyleSheet(QString()); }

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
                contrast = std::max(contrast, contrastRatio(mark.rgb(), face.rgb()));
            }
        }
        qInfo() << "the focus mark's contrast against the face:" << contrast;
        QVERIFY2(contrast >= 3.0, qPrintable(QString::number(contrast)));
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
            contrast = std::max(contrast, contrastRatio(it.key(), face.rgb()));
        }
        qInfo() << "the disabled caption's contrast against its face" << face.name() << contrast;
        QVERIFY2(contrast >= 3.0, qPrintable(QString::number(contrast)));
        QVERIFY2(face.blue() - face.red() < 40, qPrintable(face.name()));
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
        // A caption no rule reaches is judged on the ground a rule gives it.
        QTest::newRow("message box on black") << "QMessageBox { background: #000 }"
                                              << "the 提示 box's text at rest";
        QTest::newRow("status line on its own colour")
            << "QWidget#Form1 { background: #0f0 } #Label4, #Label14 { background: #fff }"
            << "Label15 at rest";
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
        QTest::newRow("a frame's title in its ground's colour")
            << "QWidget#Form1 { background: #eef2f6 } QGroupBox#Frame2 { color: #eef2f6 }"
            << "Frame2 at rest draws its caption at 1.0:1";
        // The program's window takes its background from the rules for it at rest alone, as
        // Qt gives it to a window of its own class: a state of the window never shows.
        QTest::newRow("the window under the pointer")
            << "QWidget#Form1:hover { background: #000 }" << QString();
        QTest::newRow("boxes with the focus, under the pointer")
            << "QLineEdit:focus:hover { color: #fff }"
            << "Text1 with the focus, under the pointer draws";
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
        const std::optional<FaultWords> found = skinFault(w.form->forSkinCheck(), unskinned);
        if (fault.isEmpty())
            QVERIFY2(!found, qPrintable(found ? found->english : QString()));
        else
            QVERIFY2(found && (fault == u'*' || found->english.contains(fault)),
                     qPrintable(found ? found->english : QStringLiteral("nothing found")));
        // The Chinese line names what the English one names, with the same figures.
        if (found) {
            static const QRegularExpression namesAndFigures(
                QStringLiteral("\\b(Command\\d|Label\\d+|Text1|Frame\\d|Option\\d|Check\\d|t\\d|"
                               "\\d+\\.\\d:1|\\d+ %)"));
            for (const QRegularExpressionMatch& match :
                 namesAndFigures.globalMatch(found->english)) {
                QString word = match.captured();
                word.remove(u' ');
                QVERIFY2(found->chinese.contains(word),
                         qPrintable(found->english + QStringLiteral(" / ") + found->chinese));
            }
        }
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
};

QTEST_MAIN(TestSkinCheck)
#include "tst_skincheck.moc"
