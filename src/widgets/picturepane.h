#pragma once

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QString>
#include <QThreadPool>
#include <QWidget>

#include <atomic>

namespace zembrac {

// The address of the blank page, which the pane shows at load.
[[nodiscard]] inline QString blankPage()
{
    return QStringLiteral("about:blank");
}

// The page pane below the frames. It shows a blank page or a local picture and never
// touches a network: "about:blank" and every address with a scheme other than file: show
// a blank page; a local path (or file: address) shows that picture. A missing or
// unreadable file shows a blank page and reports nothing, and so does a picture larger
// than largestPictureBytes or whose header announces more than largestPicturePixels.
//
// A picture is opened, identified and decoded on a thread of its own, and shown when it is
// ready: the window never waits on a picture. A picture is known by its file's identity
// (device, file number, size, times of last change, from the open file): while that stays
// the same it is neither read nor decoded again, and a picture that cannot be shown is
// remembered as such. Like a browser's page, the pane takes the focus by Tab or a click,
// shows it with a focus frame, and passes Tab on.
class PicturePane final : public QWidget {
    Q_OBJECT
public:
    explicit PicturePane(QWidget* parent = nullptr);
    ~PicturePane() override;
    Q_DISABLE_COPY_MOVE(PicturePane)

    // Returns at once; nothing about the outcome is reported.
    void navigate(const QString& address);
    [[nodiscard]] const QString& address() const { return m_address; }
    [[nodiscard]] bool showsPicture() const { return !m_shown.image.isNull(); }
    // The picture as decoded for the screen, null when the pane is blank.
    [[nodiscard]] const QImage& picture() const { return m_shown.image; }
    // Whether the picture of the last address is still being decoded.
    [[nodiscard]] bool isDecoding() const { return m_wanted != 0; }

    static constexpr qint64 largestPictureBytes = qint64{8} * 1024 * 1024;
    static constexpr qint64 largestPicturePixels = qint64{2048} * 2048;

    struct Picture {
        QImage image;
        QSize size; // in device-independent pixels
    };

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    static constexpr qsizetype largestCacheEntries = 8;

    void startLoading(quint64 navigation, const QString& path);
    void loaded(quint64 navigation, const Picture& picture);
    // On the decoding thread: the picture of that file, from the cache or decoded.
    [[nodiscard]] Picture load(const QString& path, QSize paneSize, qreal devicePixelRatio);

    QString m_address;
    Picture m_shown;
    quint64 m_wanted = 0; // the navigation whose picture is waited for, or 0
    // Used on the decoding thread only (one thread at a time): pictures by their file's
    // identity and by how they are shown; a null image for one that cannot be shown.
    QHash<QByteArray, Picture> m_decoded;
    // Counts the addresses shown: a decoding job of an earlier one is not started.
    std::atomic<quint64> m_navigations = 0;
    // Last, so that it is destroyed first: it waits for a running job.
    QThreadPool m_decoder;
};

} // namespace zembrac
