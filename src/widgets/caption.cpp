/*
 * Finds the widget class that holds a control's text by trying qobject_cast on each in turn;
 * reading and setting try the same classes, and a control of none of them is left unchanged.
 */
#include "caption.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

namespace zembrac {

QString captionOf(const QWidget& control)
{
    if (const auto* label = qobject_cast<const QLabel*>(&control))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(&control))
        return button->text();
    if (const auto* box = qobject_cast<const QLineEdit*>(&control))
        return box->text();
    if (const auto* frame = qobject_cast<const QGroupBox*>(&control))
        return frame->title();
    return {};
}

QString blankCaption(const QString& caption)
{
    // size() counts UTF-16 units, so a character stored as a surrogate pair yields two spaces.
    return QString(caption.size(), QChar(0x3000));
}

void setCaptionQuietly(QWidget& control, const QString& caption)
{
    const QSignalBlocker quiet(control);
    // Even a Label gets QLabel's setText, so fitToCaption does not run.
    if (auto* label = qobject_cast<QLabel*>(&control))
        label->setText(caption);
    else if (auto* button = qobject_cast<QAbstractButton*>(&control))
        button->setText(caption);
    else if (auto* box = qobject_cast<QLineEdit*>(&control))
        box->setText(caption);
    else if (auto* frame = qobject_cast<QGroupBox*>(&control))
        frame->setTitle(caption);
}

} // namespace zembrac
