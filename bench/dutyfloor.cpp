// The floor for CPU during a run: the program's window built from its control table as
// plain Qt widgets, with the program's skin and fonts, doing a run's visible work with the
// interval at 2 s and nothing more. Every 5 s: a new simulated address and status line,
// the bar in 99 steps 10 ms apart, then the second picture and the vote count; 2 s after
// the cycle's start the first picture and the second status line. The clock's caption
// changes every second. Pictures are read and scaled once, at start.
//
// With --at-load it shows the window as it stands at load and does nothing more: a plain
// Qt build of the program's window with the same skin, the peer of the program's start.

#include "look/fonts.h"
#include "window/controltable.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QTimer>

#include <array>

namespace {

using namespace zembrac;

// The row's kind picks the widget class, and the parent passed in owns the result. The two picture
// kinds leave the switch and share the centred QLabel at the end, so main can treat them as labels
// too.
QWidget* plainControl(const ControlRow& row, QWidget* parent)
{
    const QString caption = QString::fromUtf8(row.caption);
    switch (row.kind) {
    case ControlKind::Frame:
        return new QGroupBox(caption, parent);
    case ControlKind::Label:
        return new QLabel(caption, parent);
    case ControlKind::TextBox:
        return new QLineEdit(caption, parent);
    case ControlKind::PushButton:
        return new QPushButton(caption, parent);
    case ControlKind::OptionButton:
        return new QRadioButton(caption, parent);
    case ControlKind::CheckBox:
        return new QCheckBox(caption, parent);
    case ControlKind::ProgressBar: {
        auto* bar = new QProgressBar(parent);
        bar->setTextVisible(false);
        return bar;
    }
    case ControlKind::ImageBox:
    case ControlKind::PicturePane:
        break;
    }
    auto* pane = new QLabel(parent);
    pane->setAlignment(Qt::AlignCenter);
    pane->setAutoFillBackground(true);
    return pane;
}

// A QLabel outside a layout keeps its size when its text changes, so a row flagged AutoSized is
// fitted again here. Other rows keep the size the table gave them.
void setCaption(QLabel* label, const QString& caption, const ControlRow& row)
{
    label->setText(caption);
    if (row.flags & AutoSized)
        label->adjustSize();
}

// Works on a copy of the label's palette, so that roles other than the text colour stay as they
// were.
void setColour(QLabel* label, const QColor& colour)
{
    QPalette shades = label->palette();
    shades.setColor(QPalette::WindowText, colour);
    label->setPalette(shades);
}

// Only ever shrinks, keeping the proportions: a 400x200 picture in a 200x200 pane becomes 200x100,
// while a 100x50 one is returned as it is. A file that cannot be read gives a null pixmap of size
// 0x0, which is returned unscaled.
QPixmap fitted(const QString& path, QSize pane)
{
    const QPixmap picture(path);
    return picture.width() > pane.width() || picture.height() > pane.height()
               ? picture.scaled(pane, Qt::KeepAspectRatio, Qt::SmoothTransformation)
               : picture;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    installFonts();
    QFile skin(QCoreApplication::applicationDirPath() + QStringLiteral("/abc.she"));
    if (skin.open(QIODevice::ReadOnly))
        app.setStyleSheet(QString::fromUtf8(skin.readAll()));

    QWidget window;
    window.setObjectName(QString::fromLatin1(windowRow().name));
    window.setWindowTitle(QStringLiteral("Duty floor"));
    window.setFixedSize(twipsToPixels(windowRow().clientWidth),
                        twipsToPixels(windowRow().clientHeight));
    std::array<QWidget*, controlRows().size()> controls{};
    const auto control = [&](Role role) { return controls[static_cast<std::size_t>(role)]; };
    for (const ControlRow& row : controlRows()) {
        QWidget* parent = row.container ? control(*row.container) : &window;
        QWidget* widget = plainControl(row, parent);
        widget->setObjectName(QString::fromLatin1(row.name));
        widget->setGeometry(twipsToPixels(row.left), twipsToPixels(row.top),
                            twipsToPixels(row.width), twipsToPixels(row.height));
        widget->setFont(fontFor(row.font));
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            if (row.textColour)
                setColour(label, QColor(*row.textColour));
            if (row.flags & AutoSized)
                label->adjustSize();
        }
        controls[static_cast<std::size_t>(row.role)] = widget;
    }
    const auto label = [&](Role role) { return static_cast<QLabel*>(control(role)); };
    QLabel* status = label(Role::StatusLabel);
    QLabel* address = label(Role::SimulatedAddressLabel);
    QLabel* votes = label(Role::VoteCountLabel);
    QLabel* clock = label(Role::ElapsedTimeLabel);
    QLabel* pane = label(Role::PicturePane);
    auto* bar = static_cast<QProgressBar*>(control(Role::ProgressBar));

    const QString folder = QCoreApplication::applicationDirPath();
    const QPixmap first = fitted(folder + QStringLiteral("/ua/12.png"), pane->size());
    const QPixmap second = fitted(folder + QStringLiteral("/ua/22.png"), pane->size());

    int cycles = 0;
    int seconds = 0;
    QTimer step;
    step.setTimerType(Qt::PreciseTimer);
    step.setInterval(10);
    QObject::connect(&step, &QTimer::timeout, bar, [&] {
        bar->setValue(bar->value() + 1);
        if (bar->value() < 100)
            return;
        step.stop();
        pane->setPixmap(second);
        setCaption(votes, QString::number(++cycles), rowOf(Role::VoteCountLabel));
    });
    QTimer firstPicture;
    firstPicture.setSingleShot(true);
    firstPicture.setInterval(2000);
    QObject::connect(&firstPicture, &QTimer::timeout, pane, [&] {
        pane->setPixmap(first);
        if (cycles < 3) {
            setColour(status, Qt::blue);
            status->setText(QStringLiteral("正在连接公众号..."));
        }
    });
    QTimer cycle;
    cycle.setTimerType(Qt::PreciseTimer);
    cycle.setInterval(5000);
    QObject::connect(&cycle, &QTimer::timeout, bar, [&] {
        auto* random = QRandomGenerator::global();
        address->setText(QStringLiteral("%1.%2.%3.%4")
                             .arg(random->bounded(256))
                             .arg(random->bounded(256))
                             .arg(random->bounded(256))
                             .arg(random->bounded(256)));
        if (cycles < 3) {
            setColour(status, Qt::green);
            status->setText(QStringLiteral("正在加载活动页面..."));
        } else if (cycles == 3) {
            setColour(status, Qt::red);
            status->setText(QStringLiteral("投票设置有误或软件不适用，请联系QQ:0100001"));
        }
        bar->setValue(1);
        step.start();
        firstPicture.start();
    });
    QTimer tick;
    tick.setInterval(1000);
    QObject::connect(&tick, &QTimer::timeout, clock, [&] {
        ++seconds;
        setCaption(
            clock,
            QStringLiteral("%1:%2:%3").arg(seconds / 3600).arg(seconds / 60 % 60).arg(seconds % 60),
            rowOf(Role::ElapsedTimeLabel));
    });
    window.show();
    if (!QCoreApplication::arguments().contains(QStringLiteral("--at-load"))) {
        cycle.start();
        tick.start();
    }
    return QApplication::exec();
}
