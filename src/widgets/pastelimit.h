#pragma once

#include <QClipboard>
#include <QObject>

class QLineEdit;

namespace zembrac {

// Text pasted into a line edit (the paste keys, the middle button's selection, the
// context menu's 粘贴) is cut to the room the box has left before the box takes it, and
// keeps at most 30 marks in a row on a character. Qt's line edit cuts a longer text
// itself by copying it once for every character it keeps, which holds the window for a
// long paste (figures in docs/design.md), and lays out a character with thousands
// of marks slowly at every change of focus.
class PasteLimit final : public QObject {
    Q_OBJECT
public:
    // Watches `box` for as long as the box lives.
    explicit PasteLimit(QLineEdit* box);
    Q_DISABLE_COPY_MOVE(PasteLimit)

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void paste(QClipboard::Mode mode);

    QLineEdit* m_box;
};

} // namespace zembrac
