// The window as laid out at load: sizes and places, fonts, colours, initial states, tab
// order and the timers' settings. Also writes a screenshot of the window for people.

#include "support/testservices.h"

#include "widgets/caption.h"
#include "widgets/label.h"
#include "widgets/picturepane.h"
#include "widgets/progressbar.h"
#include "window/controlfactory.h"
#include "window/controltable.h"

#include <QCheckBox>
#include <QDir>
#include <QFontInfo>
#include <QGroupBox>
#include <QRadioButton>
#include <QSet>

using namespace zembrac;
using namespace zembrac::test;

namespace {

// The Song face's line: 14 px as FreeType measures it; Windows' GDI (and Wine, which
// follows it) gives the same face a line of 15 px.
#ifdef Q_OS_WIN
constexpr int songLineHeight = 15;
#else
// Compared exactly with label heights below, so a substitute face with another line height makes
// those tests fail.
constexpr int songLineHeight = 14;
#endif

// The widget as it draws itself, in plain RGB.
QImage drawn(QWidget& widget)
{
    // Grabbing renders the widget without the window being on screen. The conversion drops any
    // alpha and gives every image one pixel format, so pixels from two widgets can be compared
    // directly.
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Whether the widget is of the class its kind of control is made of, for the kinds given.
template <ControlKind... Kinds> bool isOfItsKindAmong(const QWidget* widget, ControlKind kind)
{
    // The fold joins one test per listed kind with ||, so it stops at the first match. A kind that
    // is not in the list, a null widget or a widget of another class gives false; a class derived
    // from the expected one passes.
    return ((kind == Kinds && qobject_cast<const typename WidgetOfKind<Kinds>::Type*>(widget)) ||
            ...);
}

bool isOfItsKind(const QWidget* widget, ControlKind kind)
{
    using enum ControlKind;
    // Inside this function the enumerators hide the classes of the same names, such as Label and
    // PicturePane. A kind left out of this list makes everyControlIsBuiltFromTheTable fail for
    // every control of that kind.
    return isOfItsKindAmong<Frame, Label, TextBox, PushButton, OptionButton, CheckBox, ImageBox,
                            ProgressBar, PicturePane>(widget, kind);
}

// Dark enough to be a glyph's stroke, thin strokes drawn in grey included.
bool isInk(QRgb pixel)
{
    // qGray weighs the channels as (11 r + 16 g + 5 b) / 32, so coloured captions count as ink
    // too: pure red gives 87 and the purple (128, 0, 128) gives 64, while a white ground gives
    // 255.
    return qGray(pixel) < 170;
}

// Where a label's caption stands in its box: the first and last line that holds ink,
// rows top to bottom for Qt::Vertical, columns left to right for Qt::Horizontal.
std::pair<int, int> inkedLines(QWidget& widget, Qt::Orientation direction)
{
    // One grab serves the whole scan, so all lines are read from the same drawing.
    const QImage image = drawn(widget);
    const bool rows = direction == Qt::Vertical;
    const int lines = rows ? image.height() : image.width();
    const int along = rows ? image.width() : image.height();
    // Both stay -1 when nothing is inked. Callers must check for that before comparing two
    // results, since two blank widgets would otherwise look equal.
    int first = -1;
    int last = -1;
    for (int line = 0; line < lines; ++line) {
        for (int i = 0; i < along; ++i) {
            // image.pixel takes x before y, so the two indexes swap places when columns are
            // scanned.
            if (isInk(rows ? image.pixel(i, line) : image.pixel(line, i))) {
                if (first < 0)
                    first = line;
                last = line;
                break;
            }
        }
    }
    return {first, last};
}

std::pair<int, int> inkedRows(QWidget& widget)
{
    return inkedLines(widget, Qt::Vertical);
}

std::pair<int, int> inkedColumns(QWidget& widget)
{
    return inkedLines(widget, Qt::Horizontal);
}

} // namespace

// Each test gets a newly built window, so a caption, font or check mark changed by one test cannot
// leak into the next. The tests measure the window mostly without showing it; the focus test shows
// it because focus needs an active window.
class TestLayout final : public QObject {
    Q_OBJECT

private slots:
    // Runs once, before the first window is built: labels take their sizes from font metrics, so
    // fonts installed later would come too late for the measured sizes.
    void initTestCase() { installFonts(textsInFont(FontKey::Song)); }
    // Qt Test calls this before each test and again for each data row, but after the _data
    // function has run. The _data functions therefore find m_window null and must work from the
    // control table or plain values.
    void init() { m_window = std::make_unique<VirtualWindow>(); }
    void cleanup() { m_window.reset(); }

    void windowIsFixedAt536By524()
    {
        MainWindow& form = *m_window->form;
        QCOMPARE(form.objectName(), QStringLiteral("Form1"));
        QCOMPARE(form.windowTitle(), QStringLiteral("Zembrac 2.0"));
        QCOMPARE(form.size(), QSize(536, 524));
        // Equal minimum and maximum sizes are what keep the user from resizing the window.
        QCOMPARE(form.minimumSize(), form.maximumSize());
        QVERIFY(!form.windowIcon().isNull());
        // The comparison covers the order of the sizes as well as the sizes themselves.
        QCOMPARE(form.windowIcon().availableSizes(),
                 QList<QSize>({QSize(16, 16), QSize(32, 32), QSize(48, 48)}));
    }

    void everyControlIsBuiltFromTheTable()
    {
        int widgets = 0;
        for (const ControlRow& row : controlRows()) {
            auto* widget = m_window->control(row.role);
            QCOMPARE(widget->objectName(), QLatin1String(row.name));
            QVERIFY2(isOfItsKind(widget, row.kind), row.name);
            // A row without a container belongs directly to the window, whose name comes from its
            // own row.
            const QString expectedParent =
                QLatin1String(row.container ? rowOf(*row.container).name : windowRow().name);
            QCOMPARE(widget->parentWidget()->objectName(), expectedParent);
            // Both sides are relative to the parent, so a control inside a frame is measured from
            // the frame's corner and not from the window's.
            QCOMPARE(widget->pos(), QPoint(twipsToPixels(row.left), twipsToPixels(row.top)));
            QVERIFY2(widget->isEnabled(), row.name);
            ++widgets;
        }
        // The timers are not widgets, so they are counted from their own table: 36 controls and 4
        // timers make 40.
        QCOMPARE(widgets + static_cast<int>(timerRows().size()), 40);
    }

    // Every control's place and box as the layout gives them, written down here once more
    // from the layout (not from the code), so a wrong figure in the table is caught.
    void controlTableMatchesTheLayout()
    {
        // Figures are in twips, 15 to a pixel, and relative to the container; a null container
        // means the window itself.
        struct Pinned {
            const char* name;
            const char* container;
            int left, top, width, height;
        };
        // clang-format off
        const Pinned layout[] = {
            {"Frame1", nullptr, 240, 120, 3495, 3375},    {"Frame2", nullptr, 4200, 120, 3495, 3375},
            {"Text1", nullptr, 1680, 2450, 1815, 350},    {"WebBrowser1", nullptr, 240, 3840, 7455, 2055},
            {"Label16", nullptr, 360, 6240, 1050, 210},   {"Label15", nullptr, 1440, 6210, 4815, 375},
            {"pbr1", nullptr, 360, 6675, 3615, 255},      {"Label4", nullptr, 4440, 6720, 1755, 300},
            {"Label14", nullptr, 4575, 7200, 1470, 300},  {"Image1", nullptr, 6360, 6240, 1305, 1305},
            {"Command1", nullptr, 360, 7080, 1095, 495},  {"Command2", nullptr, 1680, 7080, 1095, 495},
            {"Command3", nullptr, 3000, 7080, 1095, 495},
            {"Label1", "Frame1", 240, 600, 1050, 330},    {"t1", "Frame1", 1440, 520, 1815, 350},
            {"Label2", "Frame1", 240, 1200, 1050, 330},   {"t2", "Frame1", 1440, 1130, 1815, 350},
            {"Label3", "Frame1", 240, 1800, 1050, 330},   {"t3", "Frame1", 1440, 1720, 1815, 350},
            {"Label17", "Frame1", 240, 2450, 1050, 210},  {"Option1", "Frame1", 240, 3000, 1455, 180},
            {"Option2", "Frame1", 1920, 3000, 1335, 180},
            {"Label5", "Frame2", 240, 480, 1050, 210},    {"t4", "Frame2", 1440, 430, 495, 270},
            {"Label8", "Frame2", 2160, 480, 210, 210},    {"Label6", "Frame2", 240, 1005, 1050, 210},
            {"Label9", "Frame2", 1440, 960, 495, 255},    {"Label10", "Frame2", 2160, 960, 255, 255},
            {"Label7", "Frame2", 240, 1440, 1050, 210},   {"Label11", "Frame2", 1440, 1440, 840, 210},
            {"Label18", "Frame2", 240, 1920, 1050, 210},  {"Label19", "Frame2", 1320, 1900, 1935, 255},
            {"Label12", "Frame2", 240, 2400, 855, 255},   {"Label13", "Frame2", 1440, 2400, 1575, 180},
            {"Check1", "Frame2", 240, 2840, 1455, 270},   {"Check2", "Frame2", 1680, 2840, 1455, 210},
        };
        // clang-format on
        const auto rows = controlRows();
        // With equal counts and no name pinned twice, finding every pinned name below also proves
        // that the table holds no further control.
        QCOMPARE(rows.size(), std::size(layout));
        for (const Pinned& pinned : layout) {
            // Rows are matched by name, so the order of the table is free to differ from the order
            // here.
            const auto row = std::find_if(rows.begin(), rows.end(), [&](const ControlRow& r) {
                return qstrcmp(r.name, pinned.name) == 0;
            });
            // Must come before the row is used: a failed check leaves the test, so the end
            // iterator is not dereferenced.
            QVERIFY2(row != rows.end(), pinned.name);
            // qstrcmp accepts null pointers and calls two nulls equal, so a control on the window
            // matches a null container, while null against a frame's name fails.
            QVERIFY2(qstrcmp(row->container ? rowOf(*row->container).name : nullptr,
                             pinned.container) == 0,
                     pinned.name);
            QCOMPARE(QRect(row->left, row->top, row->width, row->height),
                     QRect(pinned.left, pinned.top, pinned.width, pinned.height));
            // And the window places each control there.
            QCOMPARE(named(pinned.name)->pos(),
                     QPoint(twipsToPixels(pinned.left), twipsToPixels(pinned.top)));
        }
    }

    // The expected pixels are written out instead of computed with twipsToPixels, so an error in
    // the conversion itself shows here.
    void representativeGeometry_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::newRow("Frame1") << "Frame1" << QRect(16, 8, 233, 225);
        QTest::newRow("Frame2") << "Frame2" << QRect(280, 8, 233, 225);
        QTest::newRow("WebBrowser1") << "WebBrowser1" << QRect(16, 256, 497, 137);
        QTest::newRow("pbr1") << "pbr1" << QRect(24, 445, 241, 17);
        QTest::newRow("Image1") << "Image1" << QRect(424, 416, 87, 87);
        QTest::newRow("Command1") << "Command1" << QRect(24, 472, 73, 33);
        QTest::newRow("Command3") << "Command3" << QRect(200, 472, 73, 33);
        // Shows the rounding to the nearest pixel: a top of 520 twips is 34.67 px and becomes 35,
        // a height of 350 twips is 23.33 px and becomes 23.
        QTest::newRow("t1 in Frame1") << "t1" << QRect(96, 35, 121, 23);
        // Relative to Frame2, which stands at x 280, so on the window this box starts at x 376.
        QTest::newRow("t4 in Frame2") << "t4" << QRect(96, 29, 33, 18);
        QTest::newRow("Text1 on the window") << "Text1" << QRect(112, 163, 121, 23);
        QTest::newRow("Label15 status line") << "Label15" << QRect(96, 414, 321, 25);
    }
    void representativeGeometry()
    {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QCOMPARE(named(name)->geometry(), geometry);
    }

    // Auto-sized labels take the size of their caption in the font that actually renders
    // (a substitute for the Windows face), keeping left and top.
    void autoSizedLabelsFitTheirCaption()
    {
        auto* label16 = m_window->control<Role::StatusCaption>();
        const QFontMetrics metrics(label16->font());
        QCOMPARE(label16->size(),
                 QSize(metrics.horizontalAdvance(QStringLiteral("运行状态：")), metrics.height()));
        // Five full-width characters of 14 px, on one line: the Song face's metrics.
        QCOMPARE(label16->size(), QSize(70, songLineHeight));
    }

    // A fixed-box label keeps its caption whole: the widest address fills Label13's 105 px
    // in the Song face as FreeType measures it; GDI measures the figures wider, and the
    // label widens to the right. A centred count widens about its centre.
    void fixedBoxLabelsKeepTheirCaptionWhole()
    {
        auto* address = m_window->control<Role::SimulatedAddressLabel>();
        address->setCaption(QStringLiteral("255.255.255.255"));
        const int advance = address->fontMetrics().horizontalAdvance(address->text());
#ifdef Q_OS_WIN
        QCOMPARE(advance, 108);
#else
        QCOMPARE(advance, 105);
#endif
        // Left and top must hold while the width follows the caption. The height is one line of
        // the font because the laid-out 180 twips, 12 px, are lower than that.
        QCOMPARE(address->geometry(), QRect(96, 160, advance, songLineHeight));
        // A short caption must bring the width back to the laid-out 1575 twips, 105 px: neither
        // the widened size nor the width of the short text.
        address->setCaption(QStringLiteral("1.1.1.1"));
        QCOMPARE(address->geometry(), QRect(96, 160, 105, songLineHeight));

        auto* count = m_window->control<Role::VoteCountLabel>();
        // Taken before the caption changes, since setCaption may widen the label and the old
        // centre is the reference.
        const QRect box = count->geometry();
        count->setCaption(QStringLiteral("32767"));
        QVERIFY(count->width() >= count->fontMetrics().horizontalAdvance(count->text()));
        // One pixel of play, because an odd number of added pixels cannot be shared equally
        // between the two sides.
        QVERIFY(std::abs(count->geometry().center().x() - box.center().x()) <= 1);

        auto* clock = m_window->control<Role::ElapsedTimeLabel>();
        const int wide = clock->width();
        clock->setCaption(QStringLiteral("0:0:1"));
        // Unlike the fixed boxes above, this label shrinks with its caption, from 00:00:00 to
        // 0:0:1, and keeps its top left corner.
        QVERIFY(clock->width() < wide);
        QCOMPARE(clock->pos(), QPoint(96, 96));

        auto* contact = m_window->control<Role::ContactLabel>();
        const QPoint left = contact->pos();
        contact->setCaption(contact->text() + QStringLiteral("0000"));
        QCOMPARE(contact->pos(), left);
        QFont bigger = contact->font();
        bigger.setPointSizeF(20);
        // No setCaption follows, so the label has to fit itself again on the font change alone.
        contact->setFont(bigger);
        QCOMPARE(contact->height(), QFontMetrics(bigger).height());
    }

    // A caption in a fixed box is drawn from the top of the box, as a caption in a box of
    // its own height is: measured on the pixels, for every fixed-box label.
    void fixedBoxCaptionsStartAtTheTop_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        for (const ControlRow& row : controlRows()) {
            // Auto-sized labels are left out: their box already has the caption's own height,
            // which is what the reference label in the test has.
            if (row.kind != ControlKind::Label || (row.flags & AutoSized))
                continue;
            // The empty ones get the texts they show during a run.
            QString caption = QString::fromUtf8(row.caption);
            // An empty caption would leave no ink to measure, and the test would fail on its check
            // that the caption shows.
            if (caption.isEmpty())
                caption = (row.flags & Centred) ? QStringLiteral("18")
                                                : QStringLiteral("正在加载活动页面...");
            QTest::newRow(row.name) << QString::fromLatin1(row.name) << caption;
        }
    }

    void fixedBoxCaptionsStartAtTheTop()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        auto* fixed = named<Label>(name);
        fixed->setCaption(caption);
        Label reference;
        // The reference has no parent to inherit a font from, so it must be given the font of the
        // label under test; otherwise the two would differ in glyphs and not just in placement.
        reference.setFont(fixed->font());
        reference.setAutoSize(true);
        reference.setCaption(caption);
        // Checked for ink before the comparison, because two blank labels would both give -1 and
        // pass as equal.
        const int top = inkedRows(*fixed).first;
        QVERIFY2(top >= 0, "the caption shows");
        QCOMPARE(top, inkedRows(reference).first);
        // A centred caption starts away from the left edge by design, so its columns are left to
        // centredCaptionStandsInTheMiddle.
        if (!(fixed->alignment() & Qt::AlignHCenter))
            QCOMPARE(inkedColumns(*fixed).first, inkedColumns(reference).first);
    }

    void centredCaptionStandsInTheMiddle()
    {
        auto* counter = m_window->control<Role::VoteCountLabel>();
        counter->setCaption(QStringLiteral("8"));
        const auto [left, right] = inkedColumns(*counter);
        // The left gap is left and the right gap is width - 1 - right, so the expression is the
        // difference between the gaps. Ink from 13 to 19 in 33 px gives 32 - 32 = 0; a difference
        // of 2 means the caption is one pixel off the middle.
        QVERIFY2(std::abs(left + right - (counter->width() - 1)) <= 2,
                 qPrintable(QStringLiteral("ink from %1 to %2 in %3 px")
                                .arg(left)
                                .arg(right)
                                .arg(counter->width())));
    }

    // A fixed box lower than one line of its font grows down to one line.
    void lowBoxesGrowToOneLine()
    {
        auto* address = m_window->control<Role::SimulatedAddressLabel>();
        QCOMPARE(address->pos(), QPoint(96, 160));
        QCOMPARE(address->width(), 105);
        QCOMPARE(address->height(), address->fontMetrics().height());
        // This option is also laid out 180 twips high, 12 px, which is less than one line of its
        // font.
        auto* option = m_window->control<Role::OfficialOption>();
        QVERIFY(option->height() >= option->fontMetrics().height());
    }

    void fontsAndColours()
    {
        // QFontInfo names the face that really renders, while QFont would merely repeat the family
        // asked for.
        const QFontInfo song(m_window->control(Role::AccountCaption)->font());
        const QFontInfo yaHei(m_window->control(Role::ContactLabel)->font());
        // Logged before the comparisons, so that on a machine with other fonts the output tells
        // which faces were used even when the test stops below.
        qInfo() << "font S renders as" << song.family() << "font Y as" << yaHei.family()
                << "window font as"
                << QFontInfo(m_window->control(Role::AccountBox)->font()).family();
        QCOMPARE(m_window->control(Role::AccountCaption)->font().pointSizeF(), 10.5);
        // The exact pixel figures in the other tests hold for this face, so another substitute has
        // to be caught here by name.
        QCOMPARE(song.family(), QStringLiteral("AR PL UMing CN"));
        QCOMPARE(yaHei.family(), QStringLiteral("Noto Sans CJK SC"));
        QCOMPARE(m_window->control<Role::ContactLabel>()->textColour(), QColor(255, 0, 0));
        QCOMPARE(m_window->control<Role::ScanHintLabel>()->textColour(), QColor(128, 0, 128));
        QCOMPARE(m_window->control<Role::VoteCountLabel>()->alignment(),
                 Qt::AlignHCenter | Qt::AlignTop);
        QCOMPARE(m_window->control<Role::IntervalBox>()->alignment(), Qt::AlignCenter);
        for (const char* box : {"t1", "t2", "t3", "t4"})
            QCOMPARE(named<QLineEdit>(box)->maxLength(), longestBoxText);
    }

    void initialStates()
    {
        // The search by class gives null for a name that is not a line edit, and the lambda then
        // reads it as a label. It must be called with the name of one or the other.
        auto text = [this](const char* name) {
            if (auto* box = named<QLineEdit>(name))
                return box->text();
            return named<QLabel>(name)->text();
        };
        QCOMPARE(text("t1"), QStringLiteral("填投票活动的公众号"));
        QCOMPARE(text("t2"), QStringLiteral("微信分享链接的网址"));
        QCOMPARE(text("t3"), QStringLiteral("投票选项名称"));
        QCOMPARE(text("t4"), QStringLiteral("2"));
        QCOMPARE(text("Text1"), QStringLiteral("1000"));
        QCOMPARE(text("Label9"), QString());
        QCOMPARE(text("Label15"), QString());
        QCOMPARE(text("Label11"), QStringLiteral("00:00:00"));
        QCOMPARE(text("Label13"), QStringLiteral("192.168.1.1"));
        QCOMPARE(text("Label4"), QStringLiteral("交流QQ:") + QStringLiteral("0100001"));
        QCOMPARE(text("Label12"), QStringLiteral("模拟ip："));
        QCOMPARE(m_window->control<Role::StartButton>()->text(), QStringLiteral("开 始"));
        QCOMPARE(m_window->control<Role::StopButton>()->text(), QStringLiteral("停 止"));
        QCOMPARE(m_window->control<Role::ExitButton>()->text(), QStringLiteral("退 出"));
        QVERIFY(m_window->control<Role::StopButton>()->isEnabled());
        QCOMPARE(m_window->control<Role::ProgressBar>()->value(), 0);
        QVERIFY(!m_window->control<Role::RedialOption>()->isChecked());
        QVERIFY(!m_window->control<Role::ShutDownOption>()->isChecked());
        // The pixmap keeps its own 200 x 201 pixels; scaled contents make the label draw it into
        // its box of 1305 twips, 87 px each way.
        QCOMPARE(m_window->control<Role::ContactPicture>()->pixmap().size(), QSize(200, 201));
        QVERIFY(m_window->control<Role::ContactPicture>()->hasScaledContents());
        QCOMPARE(m_window->control<Role::PicturePane>()->address(), blankPage());
    }

    void timersAreInertWithTheirLoadSettings()
    {
        struct Expected {
            TimerRole role;
            const char* name;
            bool enabled;
            int interval;
        };
        // Enabled state and interval are compared separately because neither follows from the
        // other: yc is enabled with an interval of 0, while the other three are disabled with
        // intervals above 0.
        for (const auto& [role, name, enabled, interval] :
             {Expected{TimerRole::ClockTimer, "miaoz", false, 1000},
              Expected{TimerRole::NextCycleTimer, "qd", false, 1000},
              Expected{TimerRole::ProgressTimer, "pbr", false, 10},
              Expected{TimerRole::WaitTimer, "yc", true, 0}}) {
            const Timer& timer = m_window->timer(role);
            QCOMPARE(timer.objectName(), QLatin1String(name));
            QCOMPARE(timer.isEnabled(), enabled);
            QCOMPARE(timer.interval(), interval);
            QCOMPARE(timer.tag(), QString());
        }
    }

    void text1BelongsToTheWindowAboveFrame1()
    {
        auto* text1 = m_window->control(Role::RequiredVotesBox);
        auto* frame1 = m_window->control<Role::SettingsFrame>();
        QCOMPARE(text1->parentWidget(), m_window->form.get());
        // Text1 covers x 112 to 232 and y 163 to 185, inside Frame1's 16 to 248 and 8 to 232. It
        // looks like a part of the frame but is its sibling, so stacking order decides which of
        // them is seen.
        QVERIFY(frame1->geometry().contains(text1->geometry()));
        // Limited to direct children, because Qt keeps siblings in stacking order in this list,
        // the topmost last.
        const QWidgetList siblings =
            m_window->form->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        QVERIFY(siblings.indexOf(text1) > siblings.indexOf(frame1)); // stacked above
        // childAt returns the topmost child at a point, so with Frame1 on top a click there would
        // miss Text1.
        QCOMPARE(m_window->form->childAt(text1->geometry().center()), text1);
    }

    void optionGroupIsExclusive()
    {
        auto* option1 = m_window->control<Role::OfficialOption>();
        auto* option2 = m_window->control<Role::ThirdPartyOption>();
        QVERIFY(option1->isChecked());
        QVERIFY(!option2->isChecked());
        // Only the second option is clicked; the first must lose its mark through the group alone.
        QTest::mouseClick(option2, Qt::LeftButton);
        QVERIFY(option2->isChecked());
        QVERIFY(!option1->isChecked());
    }

    void focusStartsOnStartAndTabFollowsTheTable()
    {
        MainWindow& form = *m_window->form;
        form.show();
        // The application has a focus widget only while one of its windows is active, so the test
        // waits before asking for it.
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Command1"));
        QStringList order;
        // The focus chain is a ring. Starting from Command3 puts the first widget after the
        // buttons at the head of the list, and ten steps reach the last option.
        QWidget* widget = m_window->control(Role::ExitButton);
        for (int i = 0; i < 10; ++i) {
            widget = widget->nextInFocusChain();
            // The chain also links widgets that take no focus, such as labels; these are passed
            // over without using up a step.
            while (widget->focusPolicy() == Qt::NoFocus)
                widget = widget->nextInFocusChain();
            order << widget->objectName();
        }
        // The pane, like a browser's page, takes its place by its tab index, 21.
        QCOMPARE(order, QStringList({"t3", "t2", "t1", "t4", "WebBrowser1", "Text1", "Check1",
                                     "Check2", "Option1", "Option2"}));
    }

    void screenshotAtLoad()
    {
        const QString folder =
            qEnvironmentVariable("ZEMBRAC_SCREENSHOTS", QDir::tempPath() + "/zembrac-screenshots");
        // Creates missing parent folders too, and an existing folder is no error, so repeated runs
        // write over the same picture.
        QDir().mkpath(folder);
        const QString path = folder + QStringLiteral("/window-at-load.png");
        QVERIFY(m_window->form->grab().save(path));
        qInfo() << "screenshot written to" << path;
    }

private:
    // A control found by its object name, the window's public name for it (not by role):
    // null when the window has none of that name and class.
    template <typename T = QWidget> T* named(const QString& name) const
    {
        // findChild searches all levels below the window, so controls inside the frames are found
        // as well as those directly on it.
        return m_window->form->findChild<T*>(name);
    }

    // Owns the window between init and cleanup and is null outside them.
    std::unique_ptr<VirtualWindow> m_window;
};

// Creates the application object that widgets need before running the private slots in the order
// they are declared. The moc include after it is required because a Q_OBJECT class is defined in
// this source file.
QTEST_MAIN(TestLayout)
#include "tst_layout.moc"
