#pragma once

#include <QString>

class QWidget;

namespace zembrac {

// A control's caption, as its class keeps it: a label's or button's text, a box's text, a
// frame's title. Empty for a control without one.
[[nodiscard]] QString captionOf(const QWidget& control);

// A caption that draws nothing and stands as wide as `caption` does in a Chinese face: an
// ideographic space for each of its characters. A frame keeps the room for its title.
[[nodiscard]] QString blankCaption(const QString& caption);

// Sets that caption without a signal, and without an auto-sized label fitting itself to it:
// for drawing a control with another caption for a moment.
void setCaptionQuietly(QWidget& control, const QString& caption);

} // namespace zembrac
