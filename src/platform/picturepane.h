#pragma once

#include <QImage>
#include <QWidget>

namespace zembrac {

// The page pane below the frames. It shows a blank page or a local picture and never
// touches a network: "about:blank" and every address with a scheme other than file: show
// a blank page; a local path (or file: address) shows that picture. A missing or
// unreadable file shows a blank page and reports nothing.
class PicturePane final : public QWidget {
    Q_OBJECT
public:
    explicit PicturePane(QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(PicturePane)

    // Returns at once; nothing about the outcome is reported.
    void Navigate(const QString& address);
    [[nodiscard]] const QString& address() const { return m_address; }
    [[nodiscard]] bool showsPicture() const { return !m_picture.isNull(); }

    // The pane never shows dialog boxes of its own; the property is kept for callers.
    [[nodiscard]] bool Silent() const { return m_silent; }
    void setSilent(bool silent) { m_silent = silent; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_address;
    QImage m_picture;
    bool m_silent = false;
};

} // namespace zembrac
