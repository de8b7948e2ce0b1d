#pragma once

#include <QWidget>

namespace zembrac {

// A window as the skin sees the program's own: a widget of a class of its own. Qt's style
// sheets give such a window its background through its palette, from its rules at rest,
// where a plain QWidget would draw the rules of each of its states.
class CheckForm final : public QWidget {
    Q_OBJECT

public:
    CheckForm() = default;
    Q_DISABLE_COPY_MOVE(CheckForm)
};

} // namespace zembrac
