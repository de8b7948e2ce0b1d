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

std::unique_ptr<QMessageBox> errorBox(QWidget* parent, const QString& title, const QString& text,
                                      BoxUse use)
{
    auto box = std::make_unique<CentredMessageBox>(use == BoxUse::Shown ? QMessageBox::Critical
                                                                        : QMessageBox::NoIcon,
                                                   title, text, QMessageBox::NoButton, parent);
    box->setObjectName(QStringLiteral("messageBox"));
    // The style's error mark is a small raster that blurs on screens of two device pixels
    // per pixel: the box shows our own mark, drawn at 1x and 2x.
    const int side = box->style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, box.get());
    QIcon drawn;
    for (const char* file : {":/zembrac/error.png", ":/zembrac/error@2x.png"})
        drawn.addPixmap(QPixmap::fromImage(readPng(QString::fromLatin1(file))));
    const QPixmap mark = drawn.pixmap(QSize(side, side), box->devicePixelRatioF());
    // Set on the mark's label alone, a shown box keeps the error kind that its sound and
    // its accessible role come from.
    if (use == BoxUse::DrawnOnly)
        box->setIconPixmap(mark);
    else if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label")))
        label->setPixmap(mark);
    // The text in the program's own font: Windows' platform theme gives message boxes the
    // system's message font, smaller than the window's.
    if (auto* label = messageLabel(*box))
        label->setFont(QApplication::font());
    // The box's own plain 确定, whatever a platform theme would give a standard OK button
    // ("确定(O)", "OK", an icon looked up in the desktop's theme). Return and Escape both
    // close the box with it.
    QPushButton* ok = box->addButton(QStringLiteral("确定"), QMessageBox::AcceptRole);
    box->setDefaultButton(ok);
    box->setEscapeButton(ok);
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
