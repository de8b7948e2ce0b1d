// The picture pane: what it shows for each address, pictures it refuses, and pictures it
// decodes once, away from the window's thread.

#include "files/pngchunks.h"
#include "widgets/picturepane.h"

#include <QColorSpace>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QtEndian>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace zembrac;

class TestPicturePane final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(picture(460, 120, Qt::green).save(path("small.png")));
        QVERIFY(picture(2000, 1000, Qt::blue).save(path("large.png")));
        QVERIFY(picture(460, 120, Qt::green).save(path("photo.jpg"), "JPEG"));
        QImage huge(5792, 5792, QImage::Format_Mono);
        huge.fill(0);
        QVERIFY(huge.save(path("huge.png")));
        QVERIFY(QFile::copy(path("photo.jpg"), path("photo-named.png")));
#ifdef Q_OS_UNIX
        QCOMPARE(::mkfifo(QFile::encodeName(path("pipe.png")).constData(), 0600), 0);
#endif
    }

    void whatEachAddressShows_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QSize>("shown"); // empty: a blank page
        QTest::newRow("blank page") << "about:blank" << QSize();
        QTest::newRow("no page") << "http:///" << QSize();
        QTest::newRow("a web address") << "https://example.invalid/a.png" << QSize();
        QTest::newRow("picture at its size") << path("small.png") << QSize(460, 120);
        QTest::newRow("file: address")
            << QUrl::fromLocalFile(path("small.png")).toString() << QSize(460, 120);
        QTest::newRow("a JPEG") << path("photo.jpg") << QSize(460, 120);
        // Decoded at the size it is shown: the pane's 497 x 137, kept in proportion.
        QTest::newRow("larger than the pane") << path("large.png") << QSize(274, 137);
        QTest::newRow("missing") << path("none.png") << QSize();
        QTest::newRow("folder") << m_dir.path() << QSize();
        QTest::newRow("33.5 megapixels announced") << path("huge.png") << QSize();
        QTest::newRow("content unlike its name") << path("photo-named.png") << QSize();
#ifdef Q_OS_UNIX
        QTest::newRow("pipe") << path("pipe.png") << QSize();
#endif
    }
    void whatEachAddressShows()
    {
        QFETCH(QString, address);
        QFETCH(QSize, shown);
        PicturePane pane;
        pane.resize(497, 137);
        pane.navigate(address);
        QCOMPARE(pane.address(), address);
        QTRY_VERIFY(!pane.isDecoding());
        QCOMPARE(pane.showsPicture(), shown.isValid());
        if (shown.isValid())
            QCOMPARE(pane.picture().size(), shown);
    }

    void eachPictureIsDecodedOnceUntilItsContentChanges()
    {
        PicturePane pane;
        pane.resize(497, 137);
        // Same size, same time, other content: only the content tells them apart.
        const QString file = path("changing.bmp");
        const QDateTime time = QDateTime::fromSecsSinceEpoch(1'700'000'000);
        const auto write = [&](Qt::GlobalColor colour) {
            QVERIFY(picture(100, 50, colour).save(file));
            QFile written(file);
            QVERIFY(written.open(QIODevice::ReadWrite));
            QVERIFY(written.setFileTime(time, QFileDevice::FileModificationTime));
        };
        write(Qt::green);
        const qint64 bytes = QFileInfo(file).size();
        pane.navigate(file);
        QTRY_VERIFY(pane.showsPicture());
        const qint64 first = pane.picture().cacheKey();
        pane.navigate(path("small.png"));
        pane.navigate(file);
        QVERIFY2(!pane.showsPicture(), "the window never waits on a picture, even a known one");
        QTRY_VERIFY(pane.showsPicture());
        QCOMPARE(pane.picture().cacheKey(), first); // the same decoded picture

        write(Qt::red);
        QCOMPARE(QFileInfo(file).size(), bytes);
        QCOMPARE(QFileInfo(file).lastModified(), time);
        pane.navigate(file);
        QTRY_VERIFY(pane.showsPicture());
        QCOMPARE(pane.picture().pixelColor(0, 0), QColor(Qt::red));
    }

    // Pixel data that inflates far past what the header announces is refused before any
    // decoder sees it, and so is a file whose chunks are broken; real pictures, compressed
    // well or not at all, are not. The header is the first one; what follows the end
    // mark is no part of the picture.
    void pixelDataBeyondTheHeaderIsRefused_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("fits");
        const QByteArray grey64 = header(64, 64, 8, 0);
        const QByteArray rgba1 = header(1, 1, 8, 6);
        const QByteArray bomb = deflated(QByteArray(8 * 1024 * 1024, '\0'));
        const QByteArray end = chunk("IEND", {});
        const QByteArray pixel = idat(QByteArray(5, '\0'));

        QTest::newRow("rows of zeros")
            << png(grey64 + idat(QByteArray(64 * 65, '\0')) + end) << true;
        QTest::newRow("rows of noise") << png(grey64 + idat(noise(64 * 65)) + end) << true;
        QTest::newRow("inflating far past the rows")
            << png(grey64 + idat(QByteArray(64 * 1024 * 1024, '\0')) + end) << false;
        QTest::newRow("a larger header after the end mark")
            << png(rgba1 + chunk("IDAT", bomb) + end + header(2048, 2048, 16, 6)) << false;
        QTest::newRow("a larger second header")
            << png(rgba1 + header(2048, 2048, 16, 6) + chunk("IDAT", bomb) + end) << false;
        QByteArray pastTheEnd = chunk("IDAT", bomb);
        qToBigEndian<quint32>(0x7fffffff, pastTheEnd.data());
        QTest::newRow("a chunk running past the file") << png(rgba1 + pastTheEnd + end) << false;
        QByteArray badCrc = pixel;
        badCrc[badCrc.size() - 1] = static_cast<char>(badCrc.back() ^ 1);
        QTest::newRow("a chunk failing its CRC") << png(rgba1 + badCrc + end) << false;
        QTest::newRow("data before the header") << png(pixel + rgba1 + end) << false;
        QTest::newRow("no end mark") << png(rgba1 + pixel) << false;
        QTest::newRow("no pixel data") << png(rgba1 + end) << false;
        QTest::newRow("a critical chunk nobody knows")
            << png(rgba1 + chunk("ZZZZ", "?") + pixel + end) << false;
        QTest::newRow("a palette larger than 256 colours")
            << png(header(1, 1, 8, 3) + chunk("PLTE", QByteArray(3 * 257, '\1')) + pixel + end)
            << false;
        for (const char* name : {"small.png", "large.png", "huge.png"}) {
            QFile file(path(name));
            QVERIFY(file.open(QIODevice::ReadOnly));
            QTest::newRow(name) << file.readAll() << true;
        }
    }

    void pixelDataBeyondTheHeaderIsRefused()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, fits);
        QCOMPARE(pngPixelsOnly(content).has_value(), fits);
    }

    // What a picture carries beside its pixels never reaches the decoder: text of every
    // kind, up to the count a decoder keeps, leaves the same pixels, no text with the image,
    // and a stream no larger than the IDAT chunks and 2 KiB. A file in another format is
    // left to its own decoder.
    void onlyThePixelsReachTheDecoder_data()
    {
        QTest::addColumn<QByteArray>("beside");
        // Each inflates to 7.9 MB, under the 8 MB a decoder takes of one such chunk.
        const QByteArray inflating = deflated(QByteArray(7'900'000, 'x'));
        QTest::newRow("nothing") << QByteArray();
        QTest::newRow("tEXt") << chunk("tEXt",
                                       QByteArray("Comment\0", 8) + QByteArray(100'000, 'x'));
        QTest::newRow("zTXt") << chunk("zTXt", QByteArray("Comment\0\0", 9) + inflating);
        QTest::newRow("iTXt") << chunk("iTXt", QByteArray("Comment\0\1\0\0\0", 12) + inflating);
        QTest::newRow("999 zTXt, the decoder's limit")
            << chunk("zTXt", QByteArray("Comment\0\0", 9) + inflating).repeated(999);
        QTest::newRow("iCCP") << chunk("iCCP", QByteArray("icc\0\0", 5) + inflating);
        QTest::newRow("gAMA, cHRM and sRGB, kept")
            << chunk("gAMA", QByteArray("\0\0\xb1\x8f", 4)) + chunk("sRGB", QByteArray(1, '\0')) +
                   chunk("cHRM",
                         bigEndian({31270, 32900, 64000, 33000, 30000, 60000, 15000, 6000}));
    }

    void onlyThePixelsReachTheDecoder()
    {
        QFETCH(QByteArray, beside);
        QByteArray rows;
        for (int row = 0; row < 16; ++row)
            rows += QByteArray(1, '\0') + noise(16 * 3 + 16).mid(row, 16 * 3);
        const QByteArray rgb16 = header(16, 16, 8, 2);
        const QByteArray compressed = deflated(rows);
        const QByteArray content =
            png(rgb16 + beside + chunk("IDAT", compressed.left(100)) +
                chunk("IDAT", compressed.mid(100)) +
                chunk("tEXt", QByteArray("After\0the pixels", 16)) + chunk("IEND", {}));
        const std::optional<QByteArray> stream = pngPixelsOnly(content);
        QVERIFY(stream);
        QVERIFY(stream->size() <= compressed.size() + 2048);
        const QImage expected = QImage::fromData(png(rgb16 + idat(rows) + chunk("IEND", {})));
        const QImage decoded = QImage::fromData(*stream, "png");
        QVERIFY(!expected.isNull());
        // The same pixels; the colour chunks kept describe them without changing them.
        QImage pixels = decoded.convertToFormat(QImage::Format_RGB32);
        pixels.setColorSpace(expected.colorSpace());
        QCOMPARE(pixels, expected.convertToFormat(QImage::Format_RGB32));
        QVERIFY(decoded.textKeys().isEmpty());
        QCOMPARE(stream->contains("gAMA"), beside.contains("gAMA"));
        QVERIFY(!stream->contains("TXt"));
    }

    void otherFormatsAreLeftAsTheyAre()
    {
        for (const QByteArray& content : {QByteArray("not a picture"), QByteArray("\xff\xd8\xff")})
            QCOMPARE(pngPixelsOnly(content), std::optional<QByteArray>(content));
    }

    // A picture still being decoded when another address comes never shows.
    void onlyTheLastAddressShows()
    {
        PicturePane pane;
        pane.resize(497, 137);
        pane.navigate(path("large.png"));
        pane.navigate(QStringLiteral("about:blank"));
        QVERIFY(!pane.isDecoding());
        QTest::qWait(200);
        QVERIFY(!pane.showsPicture());
    }

private:
    // PNG chunks written by hand, with their CRC-32 computed bit by bit, as PNG defines
    // it.
    static QByteArray chunk(const char* type, const QByteArray& data)
    {
        const QByteArray typed = QByteArray(type) + data;
        quint32 crc = 0xffffffffU;
        for (const char byte : typed) {
            crc ^= static_cast<uchar>(byte);
            for (int bit = 0; bit < 8; ++bit)
                crc = (crc >> 1) ^ ((crc & 1) ? 0xedb88320U : 0);
        }
        QByteArray out(4, '\0');
        qToBigEndian<quint32>(static_cast<quint32>(data.size()), out.data());
        QByteArray sum(4, '\0');
        qToBigEndian<quint32>(crc ^ 0xffffffffU, sum.data());
        return out + typed + sum;
    }
    static QByteArray header(quint32 width, quint32 height, char depth, char colourType)
    {
        QByteArray data(13, '\0');
        qToBigEndian<quint32>(width, data.data());
        qToBigEndian<quint32>(height, data.data() + 4);
        data[8] = depth;
        data[9] = colourType;
        return chunk("IHDR", data);
    }
    // A zlib stream, as IDAT chunks hold it (qCompress puts the length in front).
    static QByteArray deflated(const QByteArray& raw)
    {
        return qCompress(raw).mid(4);
    }
    static QByteArray idat(const QByteArray& raw)
    {
        return chunk("IDAT", deflated(raw));
    }
    static QByteArray png(const QByteArray& chunks)
    {
        return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunks;
    }
    static QByteArray bigEndian(std::initializer_list<quint32> values)
    {
        QByteArray bytes;
        for (const quint32 value : values) {
            QByteArray one(4, '\0');
            qToBigEndian<quint32>(value, one.data());
            bytes += one;
        }
        return bytes;
    }
    // Bytes that no compression shrinks much.
    static QByteArray noise(qsizetype size)
    {
        QByteArray bytes(size, '\0');
        for (qsizetype i = 0; i < size; ++i)
            bytes[i] = static_cast<char>((i * 7919) % 251);
        return bytes;
    }
    static QImage picture(int width, int height, Qt::GlobalColor colour)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(colour);
        return image;
    }
    QString path(const char* name) const
    {
        return m_dir.filePath(QLatin1String(name));
    }

    QTemporaryDir m_dir;
};

QTEST_MAIN(TestPicturePane)
#include "tst_picturepane.moc"
