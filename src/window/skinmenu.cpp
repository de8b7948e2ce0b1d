#include "skinmenu.h"

#include "drawnarea.h"
#include "skinreach.h"

#include "look/inkcontrast.h"
#include "widgets/caption.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>

#include <memory>

namespace zembrac {

namespace {

// An item's caption as it reads: no mnemonic mark, its shortcut after a space.
QString readCaption(const QString& text)
{
    QString caption = text;
    caption.replace(QLatin1String("&&"), QString(QChar(0x1)));
    caption.remove(u'&');
    caption.replace(QChar(0x1), u'&');
    caption.replace(u'\t', u' ');
    return caption;
}

} // namespace

std::optional<FaultWords> contextMenuFault(QLineEdit& box, const FaultWords& boxName,
                                           const QWidget& window,
                                           const std::vector<SkinSubject>& subjects)
{
    // Whether a rule reaches the menu, asked of a bare one of its class and name: the
    // box's own menu looks its icons up in the desktop's theme, which takes long.
    QMenu probe(&box);
    probe.setObjectName(QStringLiteral("qt_edit_menu"));
    if (!reachOf(subjects, probe, window).control)
        return std::nullopt;
    const std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
    // Laid out as it opens, never opened: an open menu would take the pointer and the
    // keyboard.
    menu->ensurePolished();
    menu->resize(menu->sizeHint());
    const qreal ratio = menu->devicePixelRatioF();
    for (QAction* action : menu->actions()) {
        if (action->isSeparator() || action->text().isEmpty())
            continue;
        const QString text = action->text();
        const QString caption = readCaption(text);
        const QRect area = menu->actionGeometry(action);
        // In the font the platform gives menus (Windows' menu font is not the window's).
        const int ownInk = ownInkOf(caption, QApplication::font(menu.get()), ratio);
        for (const bool underPointer : {false, true}) {
            menu->setActiveAction(underPointer ? action : nullptr);
            const QImage drawn = drawnArea(*menu, area);
            // A caption that draws nothing, as long as the item's own.
            action->setText(blankCaption(text));
            const QImage bare = drawnArea(*menu, area);
            action->setText(text);
            const Ink ink = inkOf(drawn, bare);
            if (!readsWell(ink, ownInk)) {
                const FaultWords item{
                    .english = QStringLiteral("the context menu of %1, its item %2%3")
                                   .arg(boxName.english, caption,
                                        underPointer ? QStringLiteral(" under the pointer")
                                                     : QStringLiteral(" at rest")),
                    .chinese = QStringLiteral("%1的右键菜单中“%2”一项%3")
                                   .arg(boxName.chinese, caption,
                                        underPointer ? QStringLiteral("指针停在其上时")
                                                     : QStringLiteral("静止时")),
                    .captions = boxName.captions,
                };
                return inkFaultOf(item, ink, ownInk);
            }
        }
    }
    return std::nullopt;
}

} // namespace zembrac
