#include "form1.h"

#include "buildsettings.h"
#include "centring.h"
#include "controlfactory.h"
#include "controltable.h"

#include "platform/datetimetext.h"
#include "platform/label.h"
#include "platform/picturepane.h"
#include "platform/pngfile.h"
#include "platform/progressbar.h"
#include "platform/skinh.h"
#include "platform/skinpathtext.h"
#include "platform/timer.h"
#include "platform/toolkit.h"
#include "platform/windowframe.h"
#include "simulation/runcontrol.h"
#include "simulation/votecycle.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

#include <algorithm>
#include <cmath>

namespace zembrac {

namespace {

// The focus moved into a box because the user went there, not because the window or a
// closed message box gave it back.
bool userEntered(const QFocusEvent* event)
{
    switch (event->reason()) {
    case Qt::MouseFocusReason:
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
    case Qt::OtherFocusReason:
        return true;
    default:
        return false;
    }
}

// The globe of the program's icon, from the same pictures as the icon file.
QIcon globeIcon()
{
    QIcon icon;
    for (const int size : {16, 32, 48})
        icon.addPixmap(
            QPixmap::fromImage(readPng(QStringLiteral(":/zembrac/zembrac-%1.png").arg(size))));
    return icon;
}

} // namespace

Form1::Form1(const Toolkit& toolkit, QWidget* parent)
    : QWidget(parent)
    , m_toolkit(toolkit)
{
    const WindowRow& row = windowRow();
    setObjectName(QString::fromLatin1(row.name));
    setWindowTitle(QString::fromUtf8(row.caption));
    setWindowIcon(globeIcon());
    setFixedSize(twipsToPixels(row.clientWidth), twipsToPixels(row.clientHeight));

    createControls();
    createTimers();
    applyTabOrder();
    connectHandlers();
    auto* start = control<QPushButton>("Command1");
    start->setFocus();
    m_focusWhenDeactivated = start;

    Form_Load();
}

Form1::~Form1() = default;

Timer& Form1::timer(const char* name) const
{
    const auto it = std::find_if(m_timers.begin(), m_timers.end(), [name](const auto& timer) {
        return timer->objectName() == QLatin1String(name);
    });
    if (it == m_timers.end())
        qFatal("Form1 has no timer named %s", name);
    return **it;
}

QWidget* Form1::controlNamed(std::string_view name) const
{
    const auto it = m_controlsByName.find(name);
    if (it == m_controlsByName.end())
        qFatal("Form1 has no control named %.*s", static_cast<int>(name.size()), name.data());
    return it->second;
}

void Form1::createControls()
{
    for (const ControlRow& row : controlRows()) {
        QWidget* container = row.container ? control(row.container) : this;
        m_controlsByName.emplace(row.name, createControl(row, container));
    }
    // Caption labels name their control for screen readers; a few controls are named
    // directly.
    for (const ControlRow& row : controlRows()) {
        if (row.captionFor)
            control<QLabel>(row.name)->setBuddy(control(row.captionFor));
        if (row.accessibleName)
            control(row.name)->setAccessibleName(QString::fromUtf8(row.accessibleName));
    }
}

void Form1::createTimers()
{
    for (const TimerRow& row : timerRows()) {
        m_timers.push_back(std::make_unique<Timer>(m_toolkit.time, QString::fromLatin1(row.name),
                                                   row.intervalMs, row.enabled));
    }
}

void Form1::applyTabOrder()
{
    std::vector<const ControlRow*> ordered;
    for (const ControlRow& row : controlRows()) {
        if (row.tabIndex)
            ordered.push_back(&row);
    }
    std::sort(ordered.begin(), ordered.end(),
              [](const auto* a, const auto* b) { return *a->tabIndex < *b->tabIndex; });
    QWidget* previous = nullptr;
    for (const ControlRow* row : ordered) {
        QWidget* widget = control(row->name);
        if (widget->focusPolicy() == Qt::NoFocus)
            continue;
        if (previous)
            setTabOrder(previous, widget);
        previous = widget;
    }
}

void Form1::connectHandlers()
{
    auto* command1 = control<QPushButton>("Command1");
    auto* command3 = control<QPushButton>("Command3");
    m_controls = SimulationControls{
        .t1 = control<QLineEdit>("t1"),
        .t2 = control<QLineEdit>("t2"),
        .t3 = control<QLineEdit>("t3"),
        .t4 = control<QLineEdit>("t4"),
        .Command2 = control<QPushButton>("Command2"),
        .Label9 = control<Label>("Label9"),
        .Label11 = control<Label>("Label11"),
        .Label13 = control<Label>("Label13"),
        .Label15 = control<Label>("Label15"),
        .pbr1 = control<ProgressBar>("pbr1"),
        .WebBrowser1 = control<PicturePane>("WebBrowser1"),
        .miaoz = &timer("miaoz"),
        .qd = &timer("qd"),
        .pbr = &timer("pbr"),
        .yc = &timer("yc"),
    };
    m_cycle = std::make_unique<VoteCycle>(m_controls, m_run, m_toolkit, contactAccount());
    // The boxes' initial texts are their placeholders: one source for both.
    const auto initialText = [](const char* box) {
        return QString::fromUtf8(controlRow(box).caption);
    };
    m_runControl = std::make_unique<RunControl>(
        m_controls, m_run, m_toolkit, *m_cycle, this,
        InputPlaceholders{initialText("t1"), initialText("t2"), initialText("t3")});

    connect(command1, &QPushButton::clicked, this, [this] { m_runControl->Command1_Click(); });
    connect(m_controls.Command2, &QPushButton::clicked, this,
            [this] { m_runControl->Command2_Click(); });
    connect(command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    m_controls.miaoz->setTickHandler([this] { m_runControl->miaoz_Timer(); });
    m_controls.qd->setTickHandler([this] { m_cycle->qd_Timer(); });
    m_controls.pbr->setTickHandler([this] { m_cycle->pbr_Timer(); });
    m_controls.yc->setTickHandler([this] { m_cycle->yc_Timer(); });
    for (QLineEdit* box : {m_controls.t1, m_controls.t2, m_controls.t3})
        box->installEventFilter(this);
}

void Form1::Form_Load()
{
    if (m_toolkit.programFolder) {
        const QByteArray skinPath =
            skinPathBytes(*m_toolkit.programFolder + QStringLiteral("/abc.she"));
        const QByteArray extra;
        SkinH::SkinH_AttachEx(skinPath.constData(), extra.constData());
    }

    // The outer size, frame included: the window is not shown yet, so the frame is the one
    // the window manager says it will draw.
    const QMargins frame = expectedFrameMargins(*this);
    const QSizeF outer = QSizeF(size().grownBy(frame)) * twipsPerPixel;
    const QSizeF screenSize = QSizeF(screen()->geometry().size()) * twipsPerPixel;
    const QPointF position = centredPosition(screenSize, outer) / twipsPerPixel;
    // The position is the frame's; the client area stands inside it.
    const QPoint frameAt(static_cast<int>(std::lround(position.x())),
                         static_cast<int>(std::lround(position.y())));
    setGeometry(QRect(frameAt + QPoint(frame.left(), frame.top()), size()));

    m_controls.WebBrowser1->Navigate(QStringLiteral("about:blank"));
    control<Label>("Label19")->setCaption(dateTimeText(m_toolkit.time.now()));
}

bool Form1::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        const auto* focus = static_cast<QFocusEvent*>(event);
        // A click into a box of an inactive window moves the focus there while the window
        // is inactive; it then arrives as a window activation. A plain re-activation (or a
        // closed message box) gives the focus back to where it was.
        const bool movedWhileInactive =
            focus->reason() == Qt::ActiveWindowFocusReason && watched != m_focusWhenDeactivated;
        // The upper boxes empty themselves when the user enters them.
        const bool clearsOnEntry =
            watched == m_controls.t1 || watched == m_controls.t2 || watched == m_controls.t3;
        if (clearsOnEntry && (userEntered(focus) || movedWhileInactive))
            static_cast<QLineEdit*>(watched)->setText(QString());
    }
    return QWidget::eventFilter(watched, event);
}

void Form1::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Without a window manager nobody else gives a new window the keyboard, and Start is
    // to have the focus as soon as the window opens.
    if (!event->spontaneous() && !m_shownBefore) {
        m_shownBefore = true;
        activateWindow();
    }
}

void Form1::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        m_focusWhenDeactivated = focusWidget();
    QWidget::changeEvent(event);
}

void Form1::closeEvent(QCloseEvent* event)
{
    // Closing from the title bar ends the program as Exit does.
    event->accept();
    Command3_Click();
}

void Form1::Command3_Click()
{
    hide();
    m_toolkit.endProgram();
}

} // namespace zembrac
