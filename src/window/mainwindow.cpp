#include "mainwindow.h"

#include "buildsettings.h"
#include "centring.h"
#include "controlfactory.h"
#include "controltable.h"
#include "skincheck.h"

#include "core/buildfacts.h"
#include "desktop/freedmemory.h"
#include "desktop/windowframe.h"
#include "files/skinpathtext.h"
#include "lines/programline.h"
#include "simulation/platformservices.h"
#include "simulation/runcontrol.h"
#include "simulation/votecycle.h"
#include "skinloader/attachskin.h"
#include "text/datetimetext.h"
#include "time/timer.h"
#include "widgets/label.h"
#include "widgets/messagebox.h"
#include "widgets/picturepane.h"
#include "widgets/pngfile.h"
#include "widgets/progressbar.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFocusEvent>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

#include <algorithm>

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

// The prompt a self-clearing box shows at load: its initial text in the control table.
QString placeholderText(Role box)
{
    return QString::fromUtf8(rowOf(box).caption);
}

// The globe of the program's icon, from the same pictures as the icon file: every size
// the build put in.
QIcon globeIcon()
{
    const QDir pictures(QStringLiteral(":/zembrac/windowicon"));
    QIcon icon;
    for (const QString& name : pictures.entryList(QDir::Files))
        icon.addPixmap(QPixmap::fromImage(readPng(pictures.filePath(name))));
    return icon;
}

} // namespace

MainWindow::MainWindow(const PlatformServices& services, QWidget* parent)
    : QWidget(parent)
    , m_services(services)
{
    const WindowRow& row = windowRow();
    setObjectName(QString::fromLatin1(row.name));
    setWindowTitle(QString::fromUtf8(row.caption));
    setWindowIcon(globeIcon());
    setFixedSize(twipsToPixels(row.clientWidth), twipsToPixels(row.clientHeight));
    // A window of fixed size can be moved, minimised and closed, not maximised.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);

    createControls();
    createTimers();
    applyTabOrder();
    connectHandlers();
    auto* start = control<Role::StartButton>();
    start->setFocus();
    m_focusWhenDeactivated = start;

    load();
}

MainWindow::~MainWindow() = default;

void MainWindow::createControls()
{
    for (const ControlRow& row : controlRows()) {
        QWidget* container = row.container ? control(*row.container) : this;
        m_controlsByRole[static_cast<std::size_t>(row.role)] = createControl(row, container);
    }
    // Caption labels name their control for screen readers; a few controls are named
    // directly.
    for (const ControlRow& row : controlRows()) {
        if (row.captionFor)
            static_cast<QLabel*>(control(row.role))->setBuddy(control(*row.captionFor));
        if (row.accessibleName)
            control(row.role)->setAccessibleName(QString::fromUtf8(row.accessibleName));
    }
}

void MainWindow::createTimers()
{
    for (const TimerRow& row : timerRows()) {
        m_timersByRole[static_cast<std::size_t>(row.role)] = std::make_unique<Timer>(
            m_services.time, QString::fromLatin1(row.name), row.intervalMs, row.enabled);
    }
}

void MainWindow::applyTabOrder()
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
        QWidget* widget = control(row->role);
        if (widget->focusPolicy() == Qt::NoFocus)
            continue;
        if (previous)
            setTabOrder(previous, widget);
        previous = widget;
    }
}

void MainWindow::connectHandlers()
{
    auto* exitButton = control<Role::ExitButton>();
    m_controls = SimulationControls{
        .accountBox = control<Role::AccountBox>(),
        .addressBox = control<Role::AddressBox>(),
        .optionBox = control<Role::OptionBox>(),
        .intervalBox = control<Role::IntervalBox>(),
        .startButton = control<Role::StartButton>(),
        .stopButton = control<Role::StopButton>(),
        .voteCountLabel = control<Role::VoteCountLabel>(),
        .elapsedTimeLabel = control<Role::ElapsedTimeLabel>(),
        .simulatedAddressLabel = control<Role::SimulatedAddressLabel>(),
        .statusLabel = control<Role::StatusLabel>(),
        .progressBar = control<Role::ProgressBar>(),
        .picturePane = control<Role::PicturePane>(),
        .clockTimer = &timer(TimerRole::ClockTimer),
        .nextCycleTimer = &timer(TimerRole::NextCycleTimer),
        .progressTimer = &timer(TimerRole::ProgressTimer),
        .waitTimer = &timer(TimerRole::WaitTimer),
    };
    m_cycle = std::make_unique<VoteCycle>(m_controls, m_run, m_services, contactAccount());
    // The boxes' initial texts are their placeholders: one source for both.
    m_runControl = std::make_unique<RunControl>(
        m_controls, m_run, m_services, *m_cycle, this,
        InputPlaceholders{placeholderText(Role::AccountBox), placeholderText(Role::AddressBox),
                          placeholderText(Role::OptionBox)});

    connect(m_controls.startButton, &QPushButton::clicked, this,
            [this] { m_runControl->startClicked(); });
    connect(m_controls.stopButton, &QPushButton::clicked, this,
            [this] { m_runControl->stopClicked(); });
    connect(exitButton, &QPushButton::clicked, this, [this] { exitClicked(); });
    m_controls.clockTimer->setTickHandler([this] { m_runControl->clockTick(); });
    m_controls.nextCycleTimer->setTickHandler([this] { m_cycle->nextCycleTick(); });
    m_controls.progressTimer->setTickHandler([this] { m_cycle->progressTick(); });
    m_controls.waitTimer->setTickHandler([this] { m_cycle->waitTick(); });
    for (QLineEdit* box : {m_controls.accountBox, m_controls.addressBox, m_controls.optionBox})
        box->installEventFilter(this);
}

void MainWindow::load()
{
    // The launch time first, so that the skin is judged with the caption the label shows.
    control<Role::LaunchTimeLabel>()->setCaption(dateTimeText(m_services.time.now()));
    if (m_services.programFolder) {
        const QByteArray skinPath = skinPathBytes(*m_services.programFolder + QLatin1Char('/') +
                                                  QLatin1String(buildfacts::skinFile));
        const ControlPlaces unskinned = placesOf(*this, controls());
        // The engine's extra argument is empty: the window asks nothing more of it.
        attachSkin(*m_services.programFolder, skinPath.constData(), "");
        refuseUnreadableSkin(unskinned);
    }

    // The outer size, frame included: the window is not shown yet, so the frame is the one
    // the window manager says it will draw.
    askForFixedFrame(*this);
    const QMargins frame = expectedFrameMargins(*this);
    const QPoint frameAt =
        framePosition(screen()->geometry(), screen()->availableGeometry(), size().grownBy(frame));
    // The position is the frame's; the client area stands inside it.
    setGeometry(QRect(frameAt + QPoint(frame.left(), frame.top()), size()));

    m_controls.picturePane->navigate(blankPage());
}

CheckedWindow MainWindow::forSkinCheck()
{
    return {
        .window = *this, .controls = m_controlsByRole, .messageBox = [this](const QString& text) {
            return errorBox(this, QStringLiteral("提示"), text, BoxUse::DrawnOnly);
        }};
}

void MainWindow::refuseUnreadableSkin(const ControlPlaces& unskinned)
{
    if (qApp->styleSheet().isEmpty())
        return;
    const std::optional<FaultWords> fault = judgeSkin(forSkinCheck(), unskinned);
    releaseFreedMemory();
    if (!fault)
        return;
    // The window as the program draws it, rather than one with a caption nobody can read.
    qApp->setStyleSheet(QString());
    programLine(skinRefusedLine(QLatin1String(buildfacts::skinFile), *fault));
}

std::optional<QString> MainWindow::placeholderOf(const QObject* box) const
{
    for (const Role role : {Role::AccountBox, Role::AddressBox, Role::OptionBox}) {
        if (box == control(role))
            return placeholderText(role);
    }
    return std::nullopt;
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The upper boxes clear their prompt when the user enters them; what the user typed,
    // pasted or dropped there stays.
    if (const std::optional<QString> placeholder = placeholderOf(watched);
        placeholder && userEnters(watched, event)) {
        auto* box = static_cast<QLineEdit*>(watched);
        if (box->text() == *placeholder)
            box->setText(QString());
    }
    return QWidget::eventFilter(watched, event);
}

bool MainWindow::userEnters(const QObject* box, const QEvent* event) const
{
    switch (event->type()) {
    case QEvent::FocusIn: {
        const auto* focus = static_cast<const QFocusEvent*>(event);
        // A click into a box of an inactive window moves the focus there while the window
        // is inactive; it then arrives as a window activation. A plain re-activation (or a
        // closed message box) gives the focus back to where it was.
        const bool movedWhileInactive =
            focus->reason() == Qt::ActiveWindowFocusReason && box != m_focusWhenDeactivated;
        return userEntered(focus) || movedWhileInactive;
    }
    // Neither needs the box to have the focus first: a right-click into an inactive window
    // without a window manager opens the menu at once, and a drop gives no focus.
    case QEvent::ContextMenu:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

void MainWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Without a window manager nobody else gives a new window the keyboard, and Start is
    // to have the focus as soon as the window opens.
    if (!event->spontaneous() && !m_shownBefore) {
        m_shownBefore = true;
        activateWindow();
    }
}

void MainWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        m_focusWhenDeactivated = focusWidget();
    QWidget::changeEvent(event);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // Closing from the title bar ends the program as Exit does.
    event->accept();
    exitClicked();
}

void MainWindow::exitClicked()
{
    hide();
    m_services.endProgram();
}

} // namespace zembrac
