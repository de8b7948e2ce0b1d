#pragma once

#include <QLabel>

namespace zembrac {

// A caption label. An auto-sized label keeps its left and top edges and takes the size of
// its caption drawn on one line in its font, whenever the caption or the font is set.
class Label final : public QLabel {
    Q_OBJECT
public:
    explicit Label(QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(Label)

    [[nodiscard]] bool autoSize() const { return m_autoSize; }
    void setAutoSize(bool autoSize);

    void setCaption(const QString& caption);
    [[nodiscard]] QColor textColour() const;
    void setTextColour(const QColor& colour);

protected:
    void changeEvent(QEvent* event) override;

private:
    void fitToCaption();

    bool m_autoSize = false;
};

} // namespace zembrac
