/*
 * Sizes a label from its caption in one of two modes, both applied by fitToCaption. It runs when a
 * mode is chosen, through setCaption and on a font change; a plain setText does not refit.
 */
#include "label.h"

#include <QEvent>

namespace zembrac {

Label::Label(QWidget* parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
}

void Label::setAutoSize(bool autoSize)
{
    m_autoSize = autoSize;
    fitToCaption();
}

void Label::keepCaptionWhole()
{
    m_box = geometry();
    fitToCaption();
}

void Label::setCaption(const QString& caption)
{
    setText(caption);
    fitToCaption();
}

QColor Label::textColour() const
{
    return palette().color(QPalette::WindowText);
}

void Label::setTextColour(const QColor& colour)
{
    QPalette shades = palette();
    shades.setColor(QPalette::WindowText, colour);
    setPalette(shades);
}

void Label::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        fitToCaption();
}

void Label::fitToCaption()
{
    const QFontMetrics metrics = fontMetrics();
    if (m_autoSize) {
        resize(metrics.horizontalAdvance(text()), metrics.height());
        return;
    }
    // Neither mode is on, so the geometry stays as it was set.
    if (m_box.isEmpty())
        return;
    // Starting from the stored box, not the present geometry, lets a shorter caption shrink the
    // label back.
    QRect box = m_box;
    const int needed = metrics.horizontalAdvance(text());
    if (needed > box.width()) {
        const int more = needed - box.width();
        box.setWidth(needed);
        // With left 50, width 100 and 121 needed, more is 21 and left becomes 40.
        if (alignment() & Qt::AlignHCenter)
            box.moveLeft(m_box.left() - more / 2);
    }
    setGeometry(box);
}

} // namespace zembrac
