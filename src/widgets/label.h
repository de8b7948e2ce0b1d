#pragma once

#include <QLabel>

namespace zembrac {

// A caption label. An auto-sized label keeps its left and top edges and takes the size of
// its caption drawn on one line in its font, whenever the caption or the font is set. A
// label of fixed size can be told to keep its caption whole: it then widens past its box
// (about its centre when centred) when a caption is wider than the box, as an address in
// a wider face is, and is never narrower than the box.
class Label final : public QLabel {
    Q_OBJECT
public:
    explicit Label(QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(Label)

    void setAutoSize(bool autoSize);
    // Takes the label's present geometry as its box.
    void keepCaptionWhole();

    void setCaption(const QString& caption);
    [[nodiscard]] QColor textColour() const;
    void setTextColour(const QColor& colour);

protected:
    void changeEvent(QEvent* event) override;

private:
    void fitToCaption();

    bool m_autoSize = false;
    QRect m_box; // empty unless the caption is kept whole
};

} // namespace zembrac
