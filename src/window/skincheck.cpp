#include "skincheck.h"

#include "buildsettings.h"
#include "drawnarea.h"
#include "skinreach.h"
#include "skinstates.h"

#include "core/cyclesteps.h"
#include "core/inputchecks.h"
#include "look/inkcontrast.h"
#include "look/look.h"
#include "look/statusshade.h"
#include "widgets/caption.h"
#include "widgets/label.h"
#include "widgets/messagebox.h"

#include <QApplication>
#include <QImage>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyleOptionButton>

#include <memory>
#include <new>
#include <vector>

namespace zembrac {

namespace {

// Room around a control drawn to see whether its caption is cut off: a caption cut at an
// edge has ink right at it, which shows in this room. Even, so a centred caption moves by
// whole pixels.
constexpr int roomAround = 16;

// The ink a caption may gain with room around its control and still fit: the control's
// own face is larger with room, and a few edge pixels (two, and one in fifty of its ink)
// may blend into it differently.
constexpr int edgePixelsBlended = 2;
constexpr int inkPerEdgePixelBlended = 50;

// Whether a caption draws more ink with room around its control than in place.
bool cutOff(int inkInPlace, int inkWithRoom)
{
    return inkWithRoom > inkInPlace + edgePixelsBlended + inkInPlace / inkPerEdgePixelBlended;
}

struct ButtonState {
    QStyle::State flags;
    Words words;
};

const Words atRestWords{"at rest", "静止时"};

// The states of the 提示 box's button; a click gives a button the focus, so a pressed
// button has it. The window's own buttons are judged in every state where they stand
// (skinstates.h).
const std::array<ButtonState, 5> buttonStates{{
    {QStyle::State_Raised, atRestWords},
    {QStyle::State_Raised | QStyle::State_MouseOver, {"under the mouse", "指针停在其上时"}},
    {QStyle::State_Raised | QStyle::State_HasFocus, {"with the focus", "有焦点时"}},
    {QStyle::State_Raised | QStyle::State_HasFocus | QStyle::State_MouseOver,
     {"with the focus, under the mouse", "有焦点且指针停在其上时"}},
    {QStyle::State_Sunken | QStyle::State_HasFocus | QStyle::State_MouseOver,
     {"pressed", "按下时"}},
}};

QImage blank(QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// What stands under a control and `room` pixels around it: the window's background and
// what each of its containers draws there, without any other control.
QImage groundOf(QWidget& control, int room = 0)
{
    // From the window down to the control's own container.
    std::vector<QWidget*> containers;
    for (QWidget* container = control.parentWidget(); container;
         container = container->isWindow() ? nullptr : container->parentWidget())
        containers.insert(containers.begin(), container);
    const QRect area = control.rect().adjusted(-room, -room, room, room);
    QImage ground = blank(area.size());
    for (QWidget* container : containers) {
        const QRect under(control.mapTo(container, area.topLeft()), area.size());
        container->render(&ground, QPoint(), QRegion(under),
                          container->isWindow() ? QWidget::DrawWindowBackground
                                                : QWidget::RenderFlags());
    }
    return ground;
}

// A control's caption in a state, for a line.
FaultWords captionIn(const FaultWords& name, const Words& state)
{
    return {.english = name.english + u' ' + state.inEnglish(),
            .chinese = name.chinese + state.inChinese(),
            .captions = name.captions};
}

FaultWords clippedFault(const FaultWords& name, const Words& state)
{
    const FaultWords where = captionIn(name, state);
    return {.english = where.english + QStringLiteral(" cuts its caption off"),
            .chinese = where.chinese + QStringLiteral("，文字被截断，显示不全"),
            .captions = where.captions};
}

// A push button drawn as Qt draws it in that state, enabled, on `image`, in `area`. The
// state is the option's alone: the button itself is left as it is.
void drawButton(QPushButton& button, QStyle::State state, const QString& caption, QImage& image,
                const QRect& area)
{
    QStyleOptionButton option;
    option.initFrom(&button);
    option.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver | QStyle::State_Sunken);
    option.state |= state | QStyle::State_Active | QStyle::State_Enabled;
    option.palette.setCurrentColorGroup(QPalette::Active);
    option.rect = area;
    option.text = caption;
    if (button.isDefault())
        option.features |= QStyleOptionButton::DefaultButton;
    if (button.autoDefault())
        option.features |= QStyleOptionButton::AutoDefaultButton;
    QPainter painter(&image);
    painter.setFont(button.font()); // as the button's own painter starts
    button.style()->drawControl(QStyle::CE_PushButton, &option, &painter, &button);
}

// A push button's caption drawn alone in one state: its ink in place, and whether it is
// cut off there.
struct ButtonCaption {
    Ink ink;
    bool cut = false;
};

// The grounds the button stands on: in place, and with room around it.
struct ButtonGrounds {
    QImage inPlace;
    QImage withRoom;
};

ButtonGrounds groundsOf(QPushButton& button)
{
    return {.inPlace = groundOf(button), .withRoom = groundOf(button, roomAround)};
}

ButtonCaption buttonCaption(QPushButton& button, const ButtonState& state,
                            const ButtonGrounds& grounds)
{
    const QString caption = button.text();
    const QRect inPlace = button.rect();
    const QRect withRoom(QPoint(), inPlace.size() + QSize(2 * roomAround, 2 * roomAround));
    const auto drawn = [&](const QString& text, QImage image, const QRect& area) {
        drawButton(button, state.flags, text, image, area);
        return image;
    };
    const Ink ink =
        inkOf(drawn(caption, grounds.inPlace, inPlace), drawn(QString(), grounds.inPlace, inPlace));
    // A caption that fits draws the same ink on a larger face.
    return {.ink = ink,
            .cut = cutOff(ink.pixels, changedPixels(drawn(caption, grounds.withRoom, withRoom),
                                                    drawn(QString(), grounds.withRoom, withRoom)))};
}

// Whether a push button at rest cuts its caption off.
std::optional<FaultWords> buttonCutFault(QPushButton& button, const FaultWords& name)
{
    const ButtonState& atRest = buttonStates.front();
    if (buttonCaption(button, atRest, groundsOf(button)).cut)
        return clippedFault(name, atRest.words);
    return std::nullopt;
}

// Whether a control none of the skin's rules reach stands on containers none reach: it
// draws in the program's own look.
bool untouched(const Reach& reach)
{
    return !reach.control && !reach.container;
}

// Whether a push button's caption reads in each of its states, and is not cut off.
std::optional<FaultWords> buttonFault(QPushButton& button, const FaultWords& name,
                                      const QFont& ownFont, const Reach& reach)
{
    if (untouched(reach))
        return std::nullopt;
    const int ownInk = ownInkOf(button.text(), ownFont, 1);
    const ButtonGrounds grounds = groundsOf(button);
    for (const ButtonState& state : buttonStates) {
        const ButtonCaption drawn = buttonCaption(button, state, grounds);
        if (!readsWell(drawn.ink, ownInk))
            return inkFaultOf(captionIn(name, state.words), drawn.ink, ownInk);
        if (drawn.cut)
            return clippedFault(name, state.words);
    }
    return std::nullopt;
}

// Whether a caption drawn alone is cut off: with room around its control it draws more ink.
std::optional<FaultWords> cutFault(QWidget& control, const QString& caption, const FaultWords& name)
{
    const QString kept = captionOf(control);
    const QSize size = control.size();
    const QSize roomy = size + QSize(2 * roomAround, 2 * roomAround);
    // The same control with a caption that draws nothing: a frame places its border by
    // whether it has a title at all.
    setCaptionQuietly(control, blankCaption(caption));
    const QImage bareInPlace = drawnOver(control, blank(size));
    control.resize(roomy);
    const QImage bareWithRoom = drawnOver(control, blank(roomy));
    setCaptionQuietly(control, caption);
    const QImage drawnWithRoom = drawnOver(control, blank(roomy));
    control.resize(size);
    const QImage drawnInPlace = drawnOver(control, blank(size));
    setCaptionQuietly(control, kept);
    if (cutOff(changedPixels(drawnInPlace, bareInPlace),
               changedPixels(drawnWithRoom, bareWithRoom)))
        return clippedFault(name, atRestWords);
    return std::nullopt;
}

// Whether a caption drawn alone at rest reads (inkcontrast.h), and, where a rule reaches
// its control, is not cut off.
std::optional<FaultWords> captionFault(QWidget& control, const QString& caption,
                                       const FaultWords& name, const QFont& ownFont,
                                       const Reach& reach, double needed = readableContrast)
{
    if (untouched(reach))
        return std::nullopt;
    const QString kept = captionOf(control);
    const QImage ground = groundOf(control);
    setCaptionQuietly(control, caption);
    const QImage drawn = drawnOver(control, ground);
    setCaptionQuietly(control, blankCaption(caption));
    const QImage bare = drawnOver(control, ground);
    setCaptionQuietly(control, kept);
    const Ink ink = inkOf(drawn, bare, needed);
    const int ownInk = ownInkOf(caption, ownFont, 1, needed);
    if (!readsWell(ink, ownInk))
        return inkFaultOf(captionIn(name, atRestWords), ink, ownInk);
    return reach.control ? cutFault(control, caption, name) : std::nullopt;
}

// Whether `inner` stands inside `outer`, as a control inside its frame.
bool isInside(const ControlRow& inner, const ControlRow& outer)
{
    for (std::optional<Role> container = inner.container; container;
         container = rowOf(*container).container) {
        if (*container == outer.role)
            return true;
    }
    return false;
}

std::optional<FaultWords> overlapFault(const CheckedWindow& checked, const ControlPlaces& unskinned)
{
    const ControlPlaces skinned = placesOf(checked.window, checked.controls);
    for (const ControlRow& row : controlRows()) {
        for (const ControlRow& other : controlRows()) {
            if (row.role >= other.role || isInside(row, other) || isInside(other, row))
                continue;
            const auto at = [](const ControlPlaces& places, Role role) {
                return places[static_cast<std::size_t>(role)];
            };
            if (at(skinned, row.role).intersects(at(skinned, other.role)) &&
                !at(unskinned, row.role).intersects(at(unskinned, other.role))) {
                const FaultWords one = controlNamed(row);
                const FaultWords two = controlNamed(other);
                return FaultWords{
                    .english =
                        QStringLiteral("%1 and %2 now overlap").arg(one.english, two.english),
                    .chinese = QStringLiteral("%1与%2重叠").arg(one.chinese, two.chinese),
                    .captions = QStringLiteral("%1, %2").arg(one.captions, two.captions),
                };
            }
        }
    }
    return std::nullopt;
}

std::optional<FaultWords> messageBoxFault(const CheckedWindow& checked,
                                          const std::vector<SkinSubject>& subjects)
{
    const QString text =
        firstInputProblem(InputTexts{}, InputPlaceholders{}).value_or(QStringLiteral("提示"));
    // The box takes the window's focus as it comes and goes; the window keeps its own.
    QWidget* const focus = checked.window.focusWidget();
    const auto keepFocus = qScopeGuard([focus] {
        if (focus)
            focus->setFocus();
    });
    const std::unique_ptr<QMessageBox> box = checked.messageBox(text);
    // Laid out as it is when shown: QMessageBox sizes itself as it is shown. Shown off
    // the screen, it takes no focus and draws nowhere.
    box->setAttribute(Qt::WA_DontShowOnScreen);
    box->show();
    if (QLabel* label = messageLabel(*box)) {
        if (auto fault = captionFault(*label, text,
                                      {.english = QStringLiteral("the 提示 box's text"),
                                       .chinese = QStringLiteral("提示框的文字")},
                                      QApplication::font(), reachOf(subjects, *label, *box)))
            return fault;
    }
    QPushButton* ok = box->defaultButton();
    return ok ? buttonFault(*ok,
                            {.english = QStringLiteral("the 提示 box's 确定"),
                             .chinese = QStringLiteral("提示框的“确定”按钮")},
                            QApplication::font(), reachOf(subjects, *ok, *box))
              : std::nullopt;
}

} // namespace

ControlPlaces placesOf(const QWidget& window, const ControlWidgets& controls)
{
    ControlPlaces places;
    for (const ControlRow& row : controlRows()) {
        const QWidget& control = *controls[static_cast<std::size_t>(row.role)];
        places[static_cast<std::size_t>(row.role)] =
            QRect(control.mapTo(&window, QPoint()), control.size());
    }
    return places;
}

std::optional<FaultWords> skinFault(const CheckedWindow& checked, const ControlPlaces& unskinned)
{
    QWidget& window = checked.window;
    const auto control = [&checked](Role role) -> QWidget& {
        return *checked.controls[static_cast<std::size_t>(role)];
    };
    // The skin's fonts, paddings and borders as the window will be shown with them.
    window.ensurePolished();
    if (auto fault = overlapFault(checked, unskinned))
        return fault;
    // A control no rule reaches keeps the program's own font, paddings and borders: its
    // caption is cut no more than the program cuts it.
    const std::vector<SkinSubject> subjects = subjectsOf(qApp->styleSheet());
    for (const ControlRow& row : controlRows()) {
        QWidget& widget = control(row.role);
        if (!reachOf(subjects, widget, window).control)
            continue;
        std::optional<FaultWords> fault;
        switch (row.kind) {
        case ControlKind::PushButton:
            // Whether it reads, in every state where it stands, below.
            fault = buttonCutFault(static_cast<QPushButton&>(widget), controlNamed(row));
            break;
        case ControlKind::Label:
        case ControlKind::TextBox:
        case ControlKind::OptionButton:
        case ControlKind::CheckBox:
        case ControlKind::Frame: {
            if (row.role == Role::StatusLabel)
                break; // below, in each of its colours
            const QString caption = captionOf(widget);
            // A label the run fills in is judged with a number in it.
            fault = cutFault(widget, caption.isEmpty() ? QStringLiteral("0") : caption,
                             controlNamed(row));
            break;
        }
        case ControlKind::ImageBox:
        case ControlKind::ProgressBar:
        case ControlKind::PicturePane:
            break;
        }
        if (fault)
            return fault;
    }
    // Every caption in every state, where it stands; a label the run fills in with a number.
    ControlCaptions captions;
    for (const ControlRow& row : controlRows()) {
        const QString caption = captionOf(control(row.role));
        captions[static_cast<std::size_t>(row.role)] =
            caption.isEmpty() && row.kind == ControlKind::Label ? QStringLiteral("0") : caption;
    }
    if (auto inState = stateFault(captions))
        return inState;
    // The status line is judged against the contrast the program's own window gives each
    // of its colours.
    const QRgb programGround = windowPalette().color(QPalette::Window).rgb();
    auto* status = static_cast<WidgetOf<Role::StatusLabel>*>(&control(Role::StatusLabel));
    const QColor kept = status->textColour();
    const Reach statusReach = reachOf(subjects, *status, window);
    std::optional<FaultWords> fault;
    for (const StatusLine& line : everyStatusLine(contactAccount())) {
        const QColor shade = statusShade(line.colour);
        status->setTextColour(shade);
        fault = captionFault(*status, line.caption, controlNamed(rowOf(Role::StatusLabel)),
                             fontFor(rowOf(Role::StatusLabel).font), statusReach,
                             neededContrast(shade.rgb(), programGround));
        if (fault)
            break;
    }
    status->setTextColour(kept);
    if (fault)
        return fault;
    return messageBoxFault(checked, subjects);
}

std::optional<FaultWords> judgeSkin(const CheckedWindow& checked, const ControlPlaces& unskinned)
{
    try {
        return skinFault(checked, unskinned);
    } catch (const std::bad_alloc&) {
        return FaultWords{.english = QStringLiteral("memory ran out judging it"),
                          .chinese = QStringLiteral("检查时内存不足")};
    }
}

QString skinRefusedLine(const QString& skinName, const FaultWords& fault)
{
    QString line =
        QStringLiteral("zembrac: the skin %1 is not applied: %2").arg(skinName, fault.english);
    // The controls it names, by the captions a person finds them by.
    if (!fault.captions.isEmpty())
        line += QStringLiteral(" (%1)").arg(fault.captions);
    return line;
}

} // namespace zembrac
