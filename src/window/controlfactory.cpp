/*
 * Turns a row of the control table into a finished widget. createControl has createWidget build
 * the widget for the row's kind, then gives it its name, font and pixel geometry, and lastly
 * adjusts the size to the text. The font has to be set before that last step, which measures with
 * it. Apart from this, textsInFont walks the same table to collect the text that a font has to
 * draw.
 */
#include "controlfactory.h"

#include "buildsettings.h"

#include "core/cyclesteps.h"
#include "look/fonts.h"
#include "widgets/label.h"
#include "widgets/pastelimit.h"
#include "widgets/picturepane.h"
#include "widgets/pngfile.h"
#include "widgets/progressbar.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <utility>

namespace zembrac {

namespace {

QString captionOf(const ControlRow& row)
{
    QString caption = QString::fromUtf8(row.caption);
    if (row.flags & FollowedByContact)
        caption += contactAccount();
    return caption;
}

// The result has the concrete class that WidgetOfKind names for the kind, so callers use that
// class's own methods without a cast.
template <ControlKind Kind, typename... Arguments> auto* make(Arguments&&... arguments)
{
    return new typename WidgetOfKind<Kind>::Type(std::forward<Arguments>(arguments)...);
}

QWidget* createWidget(const ControlRow& row, QWidget* container)
{
    using enum ControlKind;
    const QString caption = captionOf(row);
    switch (row.kind) {
    case ControlKind::Frame:
        return make<Frame>(caption, container);
    case ControlKind::Label: {
        auto* label = make<Label>(container);
        // No sizing mode is on yet, so nothing is fitted here; createControl does that once font
        // and geometry are set.
        label->setText(caption);
        // A caption is drawn from the top of its box, as the layout places it; a centred
        // one is centred across the box only.
        label->setAlignment(Qt::AlignTop |
                            ((row.flags & Centred) ? Qt::AlignHCenter : Qt::AlignLeft));
        if (row.textColour)
            label->setTextColour(QColor::fromRgb(*row.textColour));
        return label;
    }
    case ControlKind::TextBox: {
        auto* box = make<TextBox>(caption, container);
        // QLineEdit cuts a text already longer than the limit, so this applies to the row's
        // caption too.
        box->setMaxLength(longestBoxText);
        // The box is the filter's parent and deletes it, so no pointer is kept.
        new PasteLimit(box);
        if (row.flags & Centred)
            box->setAlignment(Qt::AlignCenter);
        return box;
    }
    case ControlKind::PushButton: {
        auto* button = make<PushButton>(caption, container);
        // Enter and Return press the focused button, as Space does.
        button->setAutoDefault(true);
        return button;
    }
    case ControlKind::OptionButton: {
        auto* option = make<OptionButton>(caption, container);
        option->setChecked(row.flags & Selected);
        return option;
    }
    case ControlKind::CheckBox:
        return make<CheckBox>(caption, container);
    case ControlKind::ImageBox: {
        auto* image = make<ImageBox>(container);
        image->setScaledContents(true);
        if (row.flags & ShowsContactPicture)
            image->setPixmap(QPixmap::fromImage(readPng(contactPicturePath())));
        return image;
    }
    case ControlKind::ProgressBar:
        return make<ProgressBar>(container);
    case ControlKind::PicturePane: {
        auto* pane = make<PicturePane>(container);
        // For this kind the caption is the address to open.
        pane->navigate(caption);
        return pane;
    }
    }
    // Each case above returns. A new kind needs its own case, since reaching this line is
    // undefined behaviour.
    Q_UNREACHABLE();
}

// A fixed box lower than one line of its font grows downward to one line, so no caption
// is clipped past reading.
bool showsOneLineOfText(ControlKind kind)
{
    switch (kind) {
    case ControlKind::Label:
    case ControlKind::TextBox:
    case ControlKind::PushButton:
    case ControlKind::OptionButton:
    case ControlKind::CheckBox:
        return true;
    default:
        return false;
    }
}

} // namespace

// Characters may repeat in the result, and the figure characters are in it even when no row uses
// the font.
QString textsInFont(FontKey key)
{
    QString texts = figureCharacters();
    for (const ControlRow& row : controlRows()) {
        if (row.font != key)
            continue;
        texts += QString::fromUtf8(row.caption);
        if (row.flags & FollowedByContact)
            texts += contactAccount();
        // The status label's caption changes while the program runs, so each line it can show is
        // counted, not just the one in the table.
        if (row.role == Role::StatusLabel) {
            for (const StatusLine& line : everyStatusLine(contactAccount()))
                texts += line.caption;
        }
    }
    return texts;
}

QWidget* createControl(const ControlRow& row, QWidget* container)
{
    QWidget* widget = createWidget(row, container);
    widget->setObjectName(QString::fromLatin1(row.name));
    widget->setFont(fontFor(row.font));

    const QRect box(twipsToPixels(row.left), twipsToPixels(row.top), twipsToPixels(row.width),
                    twipsToPixels(row.height));
    widget->setGeometry(box);
    // The caption's size replaces the row's width and height here. Returning early also keeps the
    // label from getting a fixed box.
    if (row.kind == ControlKind::Label && (row.flags & AutoSized)) {
        static_cast<Label*>(widget)->setAutoSize(true);
        return widget;
    }
    // This comes before keepCaptionWhole, which stores the geometry it finds: a 12 pixel box with
    // a 16 pixel font is kept as 16 high.
    if (showsOneLineOfText(row.kind))
        widget->resize(box.width(), std::max(box.height(), widget->fontMetrics().height()));
    // A face with wider figures (Windows' GDI measures the Song face's a little wider) must
    // not cut an address or a count short.
    if (row.kind == ControlKind::Label)
        static_cast<Label*>(widget)->keepCaptionWhole();
    return widget;
}

} // namespace zembrac
