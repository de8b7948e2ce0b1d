#pragma once

#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QWidget>

#include <utility>

class QFileInfo;

namespace zembrac {

// The page pane below the frames. It shows a blank page or a local picture and never
// touches a network: "about:blank" and every address with a scheme other than file: show
// a blank page; a local path (or file: address) shows that picture. A missing or
// unreadable file shows a blank page and reports nothing, and so does a picture whose
// header announces more than largestPicturePixels: decoding it would hold the window up.
class PicturePane final : public QWidget {
    Q_OBJECT
public:
    explicit PicturePane(QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(PicturePane)

    // Returns at once; nothing about the outcome is reported.
    void Navigate(const QString& address);
    [[nodiscard]] const QString& address() const { return m_address; }
    [[nodiscard]] bool showsPicture() const { return !m_shown.image.isNull(); }
    // The picture as decoded for the screen, null when the pane is blank.
    [[nodiscard]] const QImage& picture() const { return m_shown.image; }

    static constexpr qint64 largestPicturePixels = qint64{2048} * 2048;

    // The pane never shows dialog boxes of its own; the property is kept for callers.
    [[nodiscard]] bool Silent() const { return m_silent; }
    void setSilent(bool silent) { m_silent = silent; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Picture {
        QImage image;
        QSize size; // in device-independent pixels
    };
    struct CacheKey {
        QString path;
        QDateTime modified;
        qint64 bytes = 0;
        qreal devicePixelRatio = 1;
        bool operator==(const CacheKey&) const = default;
    };
    static constexpr qsizetype largestCacheEntries = 8;

    [[nodiscard]] Picture decode(const QFileInfo& source, qreal sourceRatio) const;

    QString m_address;
    Picture m_shown;
    QHash<QString, std::pair<CacheKey, Picture>> m_decoded;
    bool m_silent = false;
};

} // namespace zembrac
