// The window in use, inside the test process: the pane's place in the tab order, the
// input boxes that clear their prompts, a re-activation that keeps typed text, and Exit. The real
// program's exit is checked from outside by the end-to-end tests.

#include "support/testservices.h"

#include "widgets/picturepane.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTimer>

#include <utility>

using namespace zembrac;
using namespace zembrac::test;

namespace {

// How the user comes into a box, and what it holds then.
enum class Entry { Mouse, Tab, BackTab, RightClick, MenuOfAnInactiveWindow, Drop };
enum class Content { Prompt, Typed, Pasted, Empty };

const QString dropped = QStringLiteral("拖入的 http://b");

// The control the focus comes from when Tab (or, backwards, Shift+Tab) reaches the box.
QWidget* tabbingFrom(QWidget* box, bool backwards)
{
    QWidget* from = box;
    do {
        from = backwards ? from->nextInFocusChain() : from->previousInFocusChain();
    } while (!(from->focusPolicy() & Qt::TabFocus) || !from->isVisible());
    return from;
}

// A right-click's menu, opened where the box stands and closed at once.
void openAndCloseTheMenu(QLineEdit* box)
{
    bool opened = false;
    QTimer::singleShot(0, box, [&opened] {
        if (QWidget* menu = QApplication::activePopupWidget()) {
            opened = true;
            menu->close();
        }
    });
    QContextMenuEvent menu(QContextMenuEvent::Mouse, box->rect().center(),
                           box->mapToGlobal(box->rect().center()));
    QApplication::sendEvent(box, &menu);
    QVERIFY(opened);
}

void dropOnto(QLineEdit* box)
{
    QMimeData text;
    text.setText(dropped);
    const QPointF at = box->rect().center();
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box, &enter);
    QDragMoveEvent move(at.toPoint(), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box, &move);
    QDropEvent drop(at, Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box, &drop);
}

// The user comes into the box: by a click, by Tab or Shift+Tab from its neighbour, by a
// right-click and its menu, by the menu alone (as a right-click into an inactive window
// without a window manager gives it, before any focus), or by dropping a text onto it.
void enter(QLineEdit* box, Entry entry)
{
    switch (entry) {
    case Entry::Mouse:
        QTest::mouseClick(box, Qt::LeftButton);
        break;
    case Entry::Tab:
    case Entry::BackTab: {
        const bool backwards = entry == Entry::BackTab;
        QWidget* from = tabbingFrom(box, backwards);
        from->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(from, Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
        break;
    }
    case Entry::RightClick:
        QTest::mousePress(box, Qt::RightButton);
        openAndCloseTheMenu(box);
        QTest::mouseRelease(box, Qt::RightButton);
        break;
    case Entry::MenuOfAnInactiveWindow:
        openAndCloseTheMenu(box);
        break;
    case Entry::Drop:
        dropOnto(box);
        break;
    }
}

// Leaves the box holding that content, as the user would; returns the text it holds.
QString leaveIn(QLineEdit* box, Content content)
{
    if (content == Content::Prompt)
        return box->text();
    QTest::mouseClick(box, Qt::LeftButton);
    if (content == Content::Typed)
        QTest::keyClicks(box, QStringLiteral("gh_1"));
    if (content == Content::Pasted) {
        QGuiApplication::clipboard()->setText(QStringLiteral("粘贴的地址 http://a"));
        QTest::keySequence(box, QKeySequence::Paste);
    }
    return box->text();
}

} // namespace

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

    // The upper boxes clear their prompts when the user enters them, however the user
    // comes in, and keep whatever the user typed, pasted or emptied there. Each box in a
    // window of its own: coming to one by Tab passes through its neighbour.
    void enteringAnUpperBoxClearsOnlyItsPrompt_data()
    {
        QTest::addColumn<Entry>("entry");
        QTest::addColumn<Content>("content");
        const std::pair<const char*, Entry> entries[] = {
            {"mouse", Entry::Mouse},
            {"Tab", Entry::Tab},
            {"Shift+Tab", Entry::BackTab},
            {"right-click", Entry::RightClick},
            {"the menu of an inactive window", Entry::MenuOfAnInactiveWindow},
            {"a drop", Entry::Drop}};
        const std::pair<const char*, Content> contents[] = {{"its prompt", Content::Prompt},
                                                            {"typed text", Content::Typed},
                                                            {"pasted text", Content::Pasted},
                                                            {"nothing", Content::Empty}};
        for (const auto& [entryName, entry] : entries) {
            for (const auto& [contentName, content] : contents)
                QTest::addRow("%s into %s", entryName, contentName) << entry << content;
        }
    }
    void enteringAnUpperBoxClearsOnlyItsPrompt()
    {
        QFETCH(Entry, entry);
        QFETCH(Content, content);
        for (const Role role : {Role::AccountBox, Role::AddressBox, Role::OptionBox}) {
            VirtualWindow w;
            w.form->show();
            QVERIFY(QTest::qWaitForWindowActive(w.form.get()));
            auto* box = static_cast<QLineEdit*>(w.control(role));
            const QString left = leaveIn(box, content);
            w.control(Role::StartButton)->setFocus();
            QCOMPARE(box->text(), left);

            // What stays, and a drop's text beside it.
            const QString kept = content == Content::Prompt ? QString() : left;
            const auto withoutTheDrop = [&] {
                QString text = box->text();
                if (entry == Entry::Drop && text.contains(dropped))
                    text.remove(text.indexOf(dropped), dropped.size());
                return text;
            };
            enter(box, entry);
            // (A menu closed offscreen hands the focus back to no window: e2e_startup sees
            // the focus come back after a right-click on a real display.)
            if (entry == Entry::Mouse || entry == Entry::Tab || entry == Entry::BackTab)
                QVERIFY(box->hasFocus());
            if (entry == Entry::Drop)
                QVERIFY2(box->text().contains(dropped), qPrintable(box->text()));
            QCOMPARE(withoutTheDrop(), kept);
            // Entering again keeps what the first entry left.
            const QString afterFirst = box->text();
            w.control(Role::StartButton)->setFocus();
            QTest::mouseClick(box, Qt::LeftButton);
            QCOMPARE(box->text(), afterFirst);
        }
    }

    // The interval and required-votes boxes keep their texts when entered.
    void lowerBoxesKeepTheirTexts()
    {
        VirtualWindow w;
        w.form->show();
        QVERIFY(QTest::qWaitForWindowActive(w.form.get()));
        auto* t1 = w.control<Role::AccountBox>();
        t1->setText(QStringLiteral("a"));
        t1->setFocus();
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
