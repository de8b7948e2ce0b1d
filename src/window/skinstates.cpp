#include "skinstates.h"

#include "checkform.h"
#include "controlfactory.h"
#include "drawnarea.h"
#include "skinmenu.h"
#include "skinreach.h"

#include "look/inkcontrast.h"
#include "look/look.h"
#include "widgets/caption.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QRadioButton>
#include <QSet>
#include <QSignalBlocker>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

namespace zembrac {

namespace {

// Where the pointer is while a control is drawn: each widget it is over shows as hovered.
enum class Pointer { Outside, InWindow, InFrame, OnControl };

struct ControlState {
    Words words;
    Pointer pointer = Pointer::InWindow;
    bool focus = false;
    bool pressed = false;
    bool disabled = false;
    bool selected = false;
};

std::vector<ControlState> statesOf(const ControlRow& row)
{
    std::vector<ControlState> states{
        {.words = {"at rest", "静止时"}},
        {.words = {"with the pointer outside the window", "指针在窗口外时"},
         .pointer = Pointer::Outside},
        {.words = {"under the pointer", "指针停在其上时"}, .pointer = Pointer::OnControl},
    };
    if (row.container)
        states.push_back(
            {.words = {"with the pointer elsewhere in its frame", "指针在其框内别处时"},
             .pointer = Pointer::InFrame});
    const bool button = row.kind == ControlKind::PushButton ||
                        row.kind == ControlKind::OptionButton || row.kind == ControlKind::CheckBox;
    if (button || row.kind == ControlKind::TextBox) {
        states.push_back({.words = {"with the focus", "有焦点时"}, .focus = true});
        states.push_back({.words = {"with the focus, under the pointer", "有焦点且指针停在其上时"},
                          .pointer = Pointer::OnControl,
                          .focus = true});
    }
    if (button) {
        // A click gives a button the focus; the pointer may leave it before the release.
        states.push_back({.words = {"pressed", "按下时"},
                          .pointer = Pointer::OnControl,
                          .focus = true,
                          .pressed = true});
        states.push_back({.words = {"pressed, the pointer moved off it", "按下后指针移开时"},
                          .focus = true,
                          .pressed = true});
    }
    if (row.kind == ControlKind::TextBox) {
        states.push_back(
            {.words = {"with its text selected", "文字被选中时"}, .focus = true, .selected = true});
        states.push_back(
            {.words = {"with its text selected, without the focus", "文字被选中但无焦点时"},
             .selected = true});
    }
    // Stop alone is ever disabled.
    if (row.role == Role::StopButton) {
        states.push_back({.words = {"disabled", "禁用时"}, .disabled = true});
        states.push_back({.words = {"disabled, under the pointer", "禁用且指针停在其上时"},
                          .pointer = Pointer::OnControl,
                          .disabled = true});
    }
    return states;
}

bool hasCaption(ControlKind kind)
{
    switch (kind) {
    case ControlKind::Frame:
    case ControlKind::Label:
    case ControlKind::TextBox:
    case ControlKind::PushButton:
    case ControlKind::OptionButton:
    case ControlKind::CheckBox:
        return true;
    case ControlKind::ImageBox:
    case ControlKind::ProgressBar:
    case ControlKind::PicturePane:
        return false;
    }
    return false;
}

bool isAtRest(const ControlState& state)
{
    return state.pointer == Pointer::InWindow && !state.focus && !state.pressed &&
           !state.disabled && !state.selected;
}

// Whether the style draws a caption's ground differently under the pointer, with the
// focus or pressed, whatever the skin says of those states: a push button's face.
// Options, check boxes and boxes draw their captions in one colour in every state but
// the states a rule names.
bool drawsItsOwnStates(ControlKind kind)
{
    return kind == ControlKind::PushButton;
}

// What of a state can show in a control's drawing: what the style draws of its own, and
// what a rule for the control or a container names. Two states that show the same draw
// the same, so only the first of them is drawn.
struct ShownState {
    int containersUnderPointer = 0;
    bool underPointer = false;
    bool focus = false;
    bool pressed = false;
    bool disabled = false;
    bool selected = false;

    friend bool operator==(const ShownState&, const ShownState&) = default;
};

// What the skin and the style can tell apart of a control's states.
struct StateSight {
    Reach reach;
    bool ownStates = false;        // the style draws the control's own states
    bool selectionColours = false; // the skin gives selected text its own colours
    int containers = 0;            // the window and the frames the control stands in
};

ShownState shownOf(const ControlState& state, const StateSight& sight)
{
    const auto named = [](const QSet<QString>& states, std::initializer_list<const char*> names) {
        return std::any_of(names.begin(), names.end(), [&states](const char* name) {
            return states.contains(QLatin1String(name));
        });
    };
    const Reach& reach = sight.reach;
    ShownState shown;
    // A container under the pointer shows only by a rule of its own: the control's own
    // drawing knows only whether the pointer is on the control.
    if (named(reach.containerStates, {"hover"})) {
        switch (state.pointer) {
        case Pointer::Outside:
            break;
        case Pointer::InWindow:
            shown.containersUnderPointer = 1;
            break;
        case Pointer::InFrame:
        case Pointer::OnControl:
            shown.containersUnderPointer = sight.containers;
            break;
        }
    }
    const bool own = sight.ownStates;
    const bool selection = state.selected && sight.selectionColours;
    shown.underPointer =
        state.pointer == Pointer::OnControl && (own || named(reach.states, {"hover"}));
    // Selected text takes the skin's selection colours, which differ with and without the
    // focus; without them, the program's own.
    shown.focus = state.focus && (own || selection || named(reach.states, {"focus"}));
    shown.pressed = state.pressed && (own || named(reach.states, {"pressed"}));
    shown.disabled = state.disabled && (own || named(reach.states, {"disabled", "enabled"}));
    shown.selected = selection;
    return shown;
}

// A caption judged, with what it is judged against.
struct Caption {
    const ControlRow* row;
    QWidget* control;
    QString text;
    QRect area; // in the window
    double needed;
    int ownInk;

    // Draws nothing, a character wide for each of the text's.
    [[nodiscard]] QString empty() const { return blankCaption(text); }
};

// The pixels of `image` (32 bits each) in `pixels`, made see-through.
void clearPixels(QImage& image, const QRect& pixels)
{
    const QRect area = pixels.intersected(image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
        std::fill_n(reinterpret_cast<QRgb*>(image.scanLine(y)) + area.left(), area.width(), 0);
}

// A box's text in full-width forms: as wide as the blank that stands for it, so that its
// selection and cursor fall in the same place in both.
QString fullWidth(const QString& text)
{
    QString wide = text;
    for (QChar& c : wide) {
        if (c.unicode() > 0x20 && c.unicode() < 0x7f)
            c = QChar(c.unicode() - 0x20 + 0xff00);
    }
    return wide;
}

// The window built again from the control table, shown nowhere, and the application's
// active window while it lives: the focus and the pointer can be put anywhere in it
// without touching the program's own window.
class CheckWindow final {
public:
    explicit CheckWindow(const ControlCaptions& captions)
    {
        const WindowRow& row = windowRow();
        m_window.setObjectName(QString::fromLatin1(row.name));
        m_window.setFixedSize(twipsToPixels(row.clientWidth), twipsToPixels(row.clientHeight));
        for (const ControlRow& control : controlRows()) {
            QWidget* container = control.container ? this->control(*control.container) : &m_window;
            // Without the contact picture, which holds no caption: it is not read again.
            ControlRow withoutPicture = control;
            withoutPicture.flags &= ~ShowsContactPicture;
            QWidget* widget = createControl(withoutPicture, container);
            m_controls[static_cast<std::size_t>(control.role)] = widget;
            setCaptionQuietly(*widget, captions[static_cast<std::size_t>(control.role)]);
            // Each option is drawn checked and clear, whatever its siblings are.
            if (auto* option = qobject_cast<QRadioButton*>(widget))
                option->setAutoExclusive(false);
            // The focus moves through these boxes with no input method: a window shown
            // nowhere has none, and the Wayland plug-in fails on the attempt.
            if (qobject_cast<QLineEdit*>(widget))
                widget->setAttribute(Qt::WA_InputMethodEnabled, false);
        }
        // Never shown, so it has no native window: drawn into images, it needs none.
        // At rest the pointer is in the window, on none of its controls.
        m_window.setAttribute(Qt::WA_UnderMouse);
        QApplication::setActiveWindow(&m_window);
        // Activation gives the first control the focus; each control takes it in turn.
        if (QWidget* focus = m_window.focusWidget())
            focus->clearFocus();
    }
    ~CheckWindow() { QApplication::setActiveWindow(m_wasActive); }
    Q_DISABLE_COPY_MOVE(CheckWindow)

    [[nodiscard]] QWidget& window() { return m_window; }
    [[nodiscard]] QWidget* control(Role role) const
    {
        return m_controls[static_cast<std::size_t>(role)];
    }

    // Brings `control` into `state`; every other control is at rest.
    void bring(QWidget& control, const ControlState& state)
    {
        std::vector<QWidget*> over;
        switch (state.pointer) {
        case Pointer::OnControl:
            over.push_back(&control);
            [[fallthrough]];
        case Pointer::InFrame:
            for (QWidget* up = control.parentWidget(); up != &m_window; up = up->parentWidget())
                over.push_back(up);
            [[fallthrough]];
        case Pointer::InWindow:
            over.push_back(&m_window);
            break;
        case Pointer::Outside:
            break;
        }
        for (QWidget* widget = &control; widget; widget = widget->parentWidget())
            widget->setAttribute(Qt::WA_UnderMouse,
                                 std::find(over.cbegin(), over.cend(), widget) != over.cend());
        pointerMoved(control);
        control.setEnabled(!state.disabled);
        if (state.focus)
            control.setFocus(Qt::OtherFocusReason);
        if (auto* button = qobject_cast<QAbstractButton*>(&control))
            button->setDown(state.pressed);
        if (auto* box = qobject_cast<QLineEdit*>(&control)) {
            if (state.selected)
                box->selectAll();
            else
                box->setCursorPosition(0);
        }
    }

    void restore(QWidget& control)
    {
        for (QWidget* widget = &control; widget; widget = widget->parentWidget())
            widget->setAttribute(Qt::WA_UnderMouse, widget == &m_window);
        pointerMoved(control);
        control.setEnabled(true);
        control.clearFocus();
        if (auto* button = qobject_cast<QAbstractButton*>(&control))
            button->setDown(false);
        if (auto* box = qobject_cast<QLineEdit*>(&control))
            box->deselect();
    }

    // A push button follows the pointer by its moves, not only by what it is under.
    static void pointerMoved(QWidget& control)
    {
        const QPointF centre = QRectF(control.rect()).center();
        QMouseEvent move(QEvent::MouseMove, centre, control.mapToGlobal(centre), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&control, &move);
    }

    // The whole window's drawing over `area`.
    QImage drawnIn(const QRect& area) { return drawnArea(m_window, area); }

    // What the window draws over `control`'s place without it, where the control is
    // drawn last and holds no other widget: the control drawn over this is what the
    // window draws there, as long as nothing under it changes. Nothing otherwise.
    std::optional<QImage> groundUnder(QWidget& control)
    {
        if (!drawnLastOverItself(control))
            return std::nullopt;
        control.hide();
        QImage ground = drawnIn(placeOf(control));
        control.show();
        return ground;
    }

private:
    [[nodiscard]] QRect placeOf(const QWidget& control) const
    {
        return {control.mapTo(&m_window, QPoint()), control.size()};
    }

    // Whether no widget the window draws after `control` (in its order: each widget, then
    // the widgets inside it) falls on its place, and none stands inside it.
    [[nodiscard]] bool drawnLastOverItself(const QWidget& control) const
    {
        const QRect place = placeOf(control);
        bool after = false;
        bool coveredLater = false;
        const std::function<void(const QWidget&)> visit = [&](const QWidget& widget) {
            for (const QObject* child : widget.children()) {
                const auto* inner = qobject_cast<const QWidget*>(child);
                if (!inner || inner->isWindow() || !inner->isVisibleTo(&m_window))
                    continue;
                if (inner == &control) {
                    after = true;
                    coveredLater = coveredLater || !inner->findChildren<QWidget*>().isEmpty();
                    continue;
                }
                coveredLater = coveredLater || (after && placeOf(*inner).intersects(place));
                visit(*inner);
            }
        };
        visit(m_window);
        return !coveredLater;
    }

    QPointer<QWidget> m_wasActive = QApplication::activeWindow();
    CheckForm m_window;
    ControlWidgets m_controls{};
};

} // namespace

std::optional<FaultWords> stateFault(const ControlCaptions& captions)
{
    CheckWindow check(captions);
    QWidget& window = check.window();
    const std::vector<SkinSubject> subjects = subjectsOf(qApp->styleSheet());
    // Selected text is drawn in the program's own colours unless the skin names its own
    // (selection-color, selection-background-color).
    const bool selectionColours = qApp->styleSheet().contains(QLatin1String("selection-"));
    // A caption is judged against the contrast the program's own window gives its colour.
    const QPalette program = windowPalette();
    const QRgb programGround = program.color(QPalette::Window).rgb();
    const QRgb programInk = program.color(QPalette::WindowText).rgb();
    const qreal ratio = window.devicePixelRatioF();

    std::vector<Caption> judged;
    for (const ControlRow& row : controlRows()) {
        QWidget& control = *check.control(row.role);
        QString text = captionOf(control);
        if (!hasCaption(row.kind) || text.isEmpty())
            continue;
        if (row.kind == ControlKind::TextBox) {
            text = fullWidth(text);
            setCaptionQuietly(control, text);
        }
        const double needed =
            row.kind == ControlKind::PushButton
                ? readableContrast
                : neededContrast(row.textColour.value_or(programInk), programGround);
        judged.push_back({.row = &row,
                          .control = &control,
                          .text = text,
                          .area = QRect(control.mapTo(&window, QPoint()), control.size()),
                          .needed = needed,
                          .ownInk = ownInkOf(text, fontFor(row.font), ratio, needed)});
    }

    // At rest, every caption that no other one overlaps is judged from one drawing of the
    // whole window with its captions and one without.
    const QRect whole = window.rect();
    const QImage drawnAtRest = check.drawnIn(whole);
    for (const Caption& caption : judged)
        setCaptionQuietly(*caption.control, caption.empty());
    const QImage bareAtRest = check.drawnIn(whole);
    for (const Caption& caption : judged)
        setCaptionQuietly(*caption.control, caption.text);
    const auto inPixels = [ratio](const QRect& area) {
        return QRect((QPointF(area.topLeft()) * ratio).toPoint(), area.size() * ratio);
    };

    for (const Caption& caption : judged) {
        QWidget& control = *caption.control;
        const ControlRow& row = *caption.row;
        const bool standsAlone =
            std::none_of(judged.cbegin(), judged.cend(), [&](const auto& other) {
                return &other != &caption && other.area.intersects(caption.area) &&
                       !control.isAncestorOf(other.control) &&
                       !other.control->isAncestorOf(&control);
            });
        StateSight sight{.reach = reachOf(subjects, control, window),
                         .selectionColours = selectionColours};
        const Reach& reach = sight.reach;
        // A control a rule reaches may draw its own states as the style does.
        sight.ownStates = reach.control && drawsItsOwnStates(row.kind);
        for (const QWidget* up = control.parentWidget(); up; up = up->parentWidget())
            ++sight.containers;
        // What stands under the control, drawn once for all its states when they cannot
        // change it.
        std::optional<QImage> ground;
        bool groundSought = false;

        auto* button = qobject_cast<QAbstractButton*>(&control);
        const bool checkable = button && button->isCheckable();
        const bool checkedAtLoad = checkable && button->isChecked();
        const bool otherCheck =
            checkable && (sight.ownStates || reach.states.contains(QLatin1String("checked")) ||
                          reach.states.contains(QLatin1String("unchecked")));
        for (const bool checked : {checkedAtLoad, !checkedAtLoad}) {
            if (checked != checkedAtLoad && !otherCheck)
                continue;
            const Words checkedWords = !checkable ? Words{"", ""}
                                       : checked  ? Words{"checked, ", "选中、"}
                                                  : Words{"clear, ", "未选中、"};
            if (checkable) {
                const QSignalBlocker quiet(button);
                button->setChecked(checked);
            }
            std::vector<ShownState> shownSoFar;
            for (const ControlState& state : statesOf(row)) {
                const bool atRest = isAtRest(state);
                const ShownState shown = shownOf(state, sight);
                if (std::find(shownSoFar.cbegin(), shownSoFar.cend(), shown) != shownSoFar.cend())
                    continue;
                shownSoFar.push_back(shown);
                Ink ink;
                if (atRest && checked == checkedAtLoad && standsAlone) {
                    const QRect pixels = inPixels(caption.area);
                    QImage drawn = drawnAtRest.copy(pixels);
                    QImage bare = bareAtRest.copy(pixels);
                    // Both drawings lack every caption, so a frame's own is told from those of
                    // the controls inside it by their places.
                    for (const Caption& inner : judged) {
                        if (inner.control != &control && control.isAncestorOf(inner.control)) {
                            const QRect place = inPixels(inner.area).translated(-pixels.topLeft());
                            for (QImage* image : {&drawn, &bare})
                                clearPixels(*image, place);
                        }
                    }
                    ink = inkOf(drawn, bare, caption.needed);
                } else {
                    if (!groundSought) {
                        groundSought = true;
                        if (!reach.containerStates.contains(QLatin1String("hover")))
                            ground = check.groundUnder(control);
                    }
                    // Brought into the state afresh for each text: a new text drops a
                    // selection.
                    const auto drawnWith = [&](const QString& text) {
                        setCaptionQuietly(control, text);
                        check.bring(control, state);
                        QImage image =
                            ground ? drawnOver(control, *ground) : check.drawnIn(caption.area);
                        check.restore(control);
                        return image;
                    };
                    const QImage drawn = drawnWith(caption.text);
                    const QImage bare = drawnWith(caption.empty());
                    setCaptionQuietly(control, caption.text);
                    ink = inkOf(drawn, bare, caption.needed);
                }
                if (!readsWell(ink, caption.ownInk)) {
                    const FaultWords name = controlNamed(row);
                    return inkFaultOf({.english = name.english + u' ' + checkedWords.inEnglish() +
                                                  state.words.inEnglish(),
                                       .chinese = name.chinese + checkedWords.inChinese() +
                                                  state.words.inChinese(),
                                       .captions = name.captions},
                                      ink, caption.ownInk);
                }
            }
        }
        if (checkable) {
            const QSignalBlocker quiet(button);
            button->setChecked(checkedAtLoad);
        }
    }
    // The boxes' context menus, where a rule reaches them.
    for (const ControlRow& row : controlRows()) {
        if (row.kind != ControlKind::TextBox)
            continue;
        auto* box = static_cast<QLineEdit*>(check.control(row.role));
        if (auto fault = contextMenuFault(*box, controlNamed(row), window, subjects))
            return fault;
    }
    return std::nullopt;
}

FaultWords controlNamed(const ControlRow& row)
{
    const QString name = QString::fromLatin1(row.name);
    const auto said = [&name](const char* caption) {
        return controlWords(name, QString::fromUtf8(caption));
    };
    // A pane's caption is the address it starts at, which it never shows.
    if (*row.caption && row.kind != ControlKind::PicturePane)
        return said(row.caption);
    if (row.accessibleName)
        return said(row.accessibleName);
    for (const ControlRow& label : controlRows()) {
        if (label.captionFor == row.role) {
            QString caption = QString::fromUtf8(label.caption);
            if (caption.endsWith(u'：'))
                caption.chop(1);
            return controlWords(name, caption);
        }
    }
    return {.english = name, .chinese = name};
}

} // namespace zembrac
