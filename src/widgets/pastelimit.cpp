#include "pastelimit.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>

#include <algorithm>
#include <memory>

namespace zembrac {

namespace {

// Unicode's stream-safe limit (UAX #15): more marks than this on one character draw
// nothing more, and Qt lays out a character with tens of thousands of them for a tenth
// of a second at every change of focus.
constexpr int mostMarksInARow = 30;

bool isMark(char32_t codePoint)
{
    switch (QChar::category(codePoint)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
        return true;
    default:
        return false;
    }
}

// The text with at most mostMarksInARow marks in a row, and at most `room` UTF-16 units,
// never ending in half a character.
QString pasteable(const QString& text, qsizetype room)
{
    QString kept;
    kept.reserve(std::min(text.size(), room));
    int marksInARow = 0;
    for (qsizetype at = 0; at < text.size();) {
        const char32_t codePoint = text.at(at).isHighSurrogate() && at + 1 < text.size()
                                       ? QChar::surrogateToUcs4(text.at(at), text.at(at + 1))
                                       : text.at(at).unicode();
        const qsizetype units = QChar::requiresSurrogates(codePoint) ? 2 : 1;
        if (kept.size() + units > room)
            break;
        marksInARow = isMark(codePoint) ? marksInARow + 1 : 0;
        if (marksInARow <= mostMarksInARow)
            kept.append(QStringView(text).mid(at, units));
        at += units;
    }
    return kept;
}

} // namespace

PasteLimit::PasteLimit(QLineEdit* box)
    : QObject(box)
    , m_box(box)
{
    box->installEventFilter(this);
}

bool PasteLimit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_box || m_box->isReadOnly())
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)) {
            paste(QClipboard::Clipboard);
            return true;
        }
        return false;
    case QEvent::MouseButtonRelease: {
        const auto* click = static_cast<QMouseEvent*>(event);
        if (click->button() != Qt::MiddleButton ||
            !QGuiApplication::clipboard()->supportsSelection() ||
            !m_box->rect().contains(click->position().toPoint()))
            return false;
        // As the line edit does it: the press placed the cursor, the release pastes there.
        m_box->deselect();
        paste(QClipboard::Selection);
        return true;
    }
    case QEvent::ContextMenu: {
        // The line edit's own menu, its 粘贴 pasting through the cut.
        const std::unique_ptr<QMenu> menu(m_box->createStandardContextMenu());
        if (auto* pasteAction = menu->findChild<QAction*>(QStringLiteral("edit-paste"))) {
            pasteAction->disconnect(m_box);
            connect(pasteAction, &QAction::triggered, this,
                    [this] { paste(QClipboard::Clipboard); });
        }
        menu->exec(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    }
    default:
        return false;
    }
}

void PasteLimit::paste(QClipboard::Mode mode)
{
    const qsizetype kept = m_box->text().size() - m_box->selectedText().size();
    const qsizetype room = std::max<qsizetype>(0, m_box->maxLength() - kept);
    m_box->insert(pasteable(QGuiApplication::clipboard()->text(mode), room));
}

} // namespace zembrac
