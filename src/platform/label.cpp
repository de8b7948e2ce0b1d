/*
 * Keeps an auto-sized label as large as its caption: a new caption, a font change and setAutoSize
 * all lead to fitToCaption, which tests the flag.
 */
#include "label.h"

#include <QEvent>

namespace zembrac {

Label::Label(QWidget* parent)
    : QLabel(parent)
{
    // Markup in a caption shows as typed, matching the text that fitToCaption measures.
    setTextFormat(Qt::PlainText);
}

void Label::setAutoSize(bool autoSize)
{
    m_autoSize = autoSize;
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
    // Changes a copy, so the other roles keep their colours.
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
    if (!m_autoSize)
        return;
    const QFontMetrics metrics = fontMetrics();
    resize(metrics.horizontalAdvance(text()), metrics.height());
}

} // namespace zembrac
