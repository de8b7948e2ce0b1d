#include "messagebox.h"

#include "pngfile.h"

#include <QApplication>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
#include <QStyle>

#include <algorithm>
#include <memory>

namespace zembrac {

namespace {

// Room on each side of a title centred in a title bar, for the bar's icon and buttons: a
// client-side title bar (Wayland) centres the title over a box no wider than its text.
constexpr int titleBarControlsWidth = 100;

// QMessageBox sets its own fixed size from its layout, so the box is widened through the
// layout: a row as wide as the title and the room around it.
void keepTitleClearOfControls(QMessageBox& box)
{
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid)
        return;
    const int width =
        box.fontMetrics().horizontalAdvance(box.windowTitle()) + 2 * titleBarControlsWidth;
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

// A message box that stands centred on its owner window, with or without a window
// manager. QDialog places a box before QMessageBox has given it its final size, so the box
// is placed again once it has that size, just before it appears.
class CentredMessageBox final : public QMessageBox {
public:
    using QMessageBox::QMessageBox;
    Q_DISABLE_COPY_MOVE(CentredMessageBox)

protected:
    void showEvent(QShowEvent* event) override
    {
        QMessageBox::showEvent(event);
        const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
        if (!owner || !owner->isVisible())
            return;
        QRect area(QPoint(), size());
        area.moveCenter(owner->geometry().center());
        if (const QScreen* screen = owner->screen()) {
            const QRect available = screen->availableGeometry();
            area.moveLeft(std::clamp(area.left(), available.left(),
                                     std::max(available.left(), available.right() - width() + 1)));
            area.moveTop(std::clamp(area.top(), available.top(),
                                    std::max(available.top(), available.bottom() - height() + 1)));
        }
        setGeometry(area);
    }
};

} // namespace

std::unique_ptr<QMessageBox> errorBox(QWidget* parent, const QString& title, const QString& text)
{
    auto box = std::make_unique<CentredMessageBox>(QMessageBox::Critical, title, text,
                                                   QMessageBox::Ok, parent);
    box->setObjectName(QStringLiteral("messageBox"));
    // The style's error mark and button icon are small rasters that blur on screens of two
    // device pixels per pixel: the box shows our own mark, drawn at 1x and 2x, and a plain
    // button as the window's own buttons are.
    if (auto* mark = box->findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label"))) {
        const int side =
            box->style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, box.get());
        QIcon drawn;
        for (const char* file : {":/zembrac/error.png", ":/zembrac/error@2x.png"})
            drawn.addPixmap(QPixmap::fromImage(readPng(QString::fromLatin1(file))));
        mark->setPixmap(drawn.pixmap(QSize(side, side), box->devicePixelRatioF()));
    }
    // The text in the program's own font: Windows' platform theme gives message boxes the
    // system's message font, smaller than the window's.
    if (auto* label = messageLabel(*box))
        label->setFont(QApplication::font());
    QAbstractButton* ok = box->button(QMessageBox::Ok);
    ok->setIcon(QIcon());
    // The button's own caption, whatever a platform theme would give it ("确定(O)", "OK").
    ok->setText(QStringLiteral("确定"));
    // No smaller than a Windows message box's button, which leaves the focus mark room
    // inside it.
    ok->setMinimumSize(75, 23);
    keepTitleClearOfControls(*box);
    return box;
}

QLabel* messageLabel(const QMessageBox& box)
{
    return box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
}

void QtMessageBox::showError(QWidget* parent, const QString& title, const QString& text)
{
    errorBox(parent, title, text)->exec();
    // Without a window manager nobody hands the keyboard back to the window.
    if (parent)
        parent->activateWindow();
}

} // namespace zembrac
