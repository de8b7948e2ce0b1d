#include "skinstates.h"

#include "controlfactory.h"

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
#include <QSignalBlocker>
#include <QWidget>

#include <vector>

namespace zembrac {

namespace {

// Where the pointer is while a control is drawn: each widget it is over shows as hovered.
enum class Pointer { Outside, InWindow, InFrame, OnControl };

struct ControlState {
    const char* words;
    Pointer pointer = Pointer::InWindow;
    bool focus = false;
    bool pressed = false;
    bool disabled = false;
    bool selected = false;
};

std::vector<ControlState> statesOf(const ControlRow& row)
{
    std::vector<ControlState> states{
        {.words = "at rest"},
        {.words = "with the pointer outside the window", .pointer = Pointer::Outside},
        {.words = "under the pointer", .pointer = Pointer::OnControl},
    };
    if (row.container)
        states.push_back(
            {.words = "with the pointer elsewhere in its frame", .pointer = Pointer::InFrame});
    const bool button = row.kind == ControlKind::PushButton ||
                        row.kind == ControlKind::OptionButton || row.kind == ControlKind::CheckBox;
    if (button || row.kind == ControlKind::TextBox) {
        states.push_back({.words = "with the focus", .focus = true});
        states.push_back({.words = "with the focus, under the pointer",
                          .pointer = Pointer::OnControl,
                          .focus = true});
    }
    if (button) {
        // A click gives a button the focus; the pointer may leave it before the release.
        states.push_back(
            {.words = "pressed", .pointer = Pointer::OnControl, .focus = true, .pressed = true});
        states.push_back(
            {.words = "pressed, the pointer moved off it", .focus = true, .pressed = true});
    }
    if (row.kind == ControlKind::TextBox) {
        states.push_back({.words = "with its text selected", .focus = true, .selected = true});
        states.push_back({.words = "with its text selected, without the focus", .selected = true});
    }
    // Stop alone is ever disabled.
    if (row.role == Role::StopButton) {
        states.push_back({.words = "disabled", .disabled = true});
        states.push_back({.words = "disabled, under the pointer",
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
            QWidget* widget = createControl(control, container);
            m_controls[static_cast<std::size_t>(control.role)] = widget;
            setCaptionQuietly(*widget, captions[static_cast<std::size_t>(control.role)]);
            // Each option is drawn checked and clear, whatever its siblings are.
            if (auto* option = qobject_cast<QRadioButton*>(widget))
                option->setAutoExclusive(false);
        }
        m_window.setAttribute(Qt::WA_DontShowOnScreen);
        m_window.show();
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
        for (QWidget* widget : over)
            widget->setAttribute(Qt::WA_UnderMouse, true);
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
            widget->setAttribute(Qt::WA_UnderMouse, false);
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

    // The whole window's drawing over `area`, at the screen's pixel ratio.
    QImage drawnOver(const QRect& area)
    {
        const qreal ratio = m_window.devicePixelRatioF();
        QImage image(area.size() * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::transparent);
        m_window.render(&image, QPoint(), QRegion(area));
        return image;
    }

private:
    QPointer<QWidget> m_wasActive = QApplication::activeWindow();
    QWidget m_window;
    std::array<QWidget*, controlRows().size()> m_controls{};
};

} // namespace

std::optional<QString> stateFault(const ControlCaptions& captions)
{
    CheckWindow check(captions);
    // A caption is judged against the contrast the program's own window gives its colour.
    const QPalette program = windowPalette();
    const QRgb programGround = program.color(QPalette::Window).rgb();
    const QRgb programInk = program.color(QPalette::WindowText).rgb();
    const qreal ratio = check.window().devicePixelRatioF();
    for (const ControlRow& row : controlRows()) {
        if (!hasCaption(row.kind))
            continue;
        QWidget& control = *check.control(row.role);
        QString caption = captionOf(control);
        if (caption.isEmpty())
            continue;
        if (row.kind == ControlKind::TextBox) {
            caption = fullWidth(caption);
            setCaptionQuietly(control, caption);
        }
        const QString blank(caption.size(), QChar(0x3000)); // draws nothing, a character wide
        const double needed =
            row.kind == ControlKind::PushButton
                ? readableContrast
                : neededContrast(row.textColour.value_or(programInk), programGround);
        const int ownInk = ownInkOf(caption, fontFor(row.font), ratio, needed);
        const QRect area(control.mapTo(&check.window(), QPoint()), control.size());
        const auto checkedStates =
            row.kind == ControlKind::OptionButton || row.kind == ControlKind::CheckBox
                ? std::vector<std::pair<bool, const char*>>{{false, "clear, "}, {true, "checked, "}}
                : std::vector<std::pair<bool, const char*>>{{false, ""}};
        for (const auto& [checked, checkedWords] : checkedStates) {
            if (auto* button = qobject_cast<QAbstractButton*>(&control)) {
                const QSignalBlocker quiet(button);
                button->setChecked(checked);
            }
            for (const ControlState& state : statesOf(row)) {
                // Brought into the state afresh for each caption: a new text drops a
                // selection.
                const auto drawnWith = [&](const QString& text) {
                    setCaptionQuietly(control, text);
                    check.bring(control, state);
                    const QImage image = check.drawnOver(area);
                    check.restore(control);
                    return image;
                };
                const QImage drawn = drawnWith(caption);
                const QImage bare = drawnWith(blank);
                setCaptionQuietly(control, caption);
                const Ink ink = inkOf(drawn, bare, needed);
                if (!readsWell(ink, ownInk))
                    return QStringLiteral("%1 %2%3 %4")
                        .arg(control.objectName(), QLatin1String(checkedWords),
                             QLatin1String(state.words), inkFault(ink, ownInk));
            }
        }
    }
    return std::nullopt;
}

} // namespace zembrac
