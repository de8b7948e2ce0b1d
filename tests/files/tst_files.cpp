// Files from outside: what a checked file opens and refuses (a table of kinds, for any
// file and for a file trusted as its folder's own), that it reads exactly what it checked,
// and tells files apart; the PNG chunks a decoder is handed, at their bounds; the skin's
// path as bytes.

#include "files/filekinds.h"

#include "files/checkedfile.h"
#include "files/pngchunks.h"
#include "files/skinpathtext.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

using namespace zembrac;
using namespace zembrac::test;

Q_DECLARE_METATYPE(zembrac::CheckedFile::Trust)
Q_DECLARE_METATYPE(zembrac::CheckedFile::Refusal)

namespace {

using Refusal = CheckedFile::Refusal;
using Trust = CheckedFile::Trust;

constexpr qint64 largest = 1000;

bool write(const QString& path, const QByteArray& content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// A file of the kind named, in a folder of the test's own; its path, or why it cannot be
// made here (in `skip`).
QString prepare(const QString& kind, const QTemporaryDir& folder, std::unique_ptr<Pipe>& pipe,
                QString& skip)
{
    const QString file = folder.filePath(QStringLiteral("file"));
    const QString named = folder.filePath(QStringLiteral("named"));
    const QString elsewhere = folder.filePath(QStringLiteral("elsewhere"));
    if (kind == QLatin1String("regular")) {
        write(file, "content");
    } else if (kind == QLatin1String("empty")) {
        write(file, {});
    } else if (kind == QLatin1String("largest")) {
        write(file, QByteArray(largest, 'x'));
    } else if (kind == QLatin1String("too large")) {
        write(file, QByteArray(largest + 1, 'x'));
    } else if (kind == QLatin1String("folder")) {
        QDir(folder.path()).mkdir(QStringLiteral("file"));
    } else if (kind == QLatin1String("device")) {
        return deviceName();
    } else if (kind == QLatin1String("pipe")) {
        pipe = std::make_unique<Pipe>(folder.path(), QStringLiteral("pipe"));
        if (pipe->path().isEmpty())
            skip = QStringLiteral("no pipe made");
        return pipe->path();
    } else if (kind == QLatin1String("symbolic link")) {
        write(elsewhere, "content");
        skip = makeSymbolicLink(elsewhere, named);
        return named;
    } else if (kind == QLatin1String("symbolic link to a pipe")) {
        pipe = std::make_unique<Pipe>(folder.path(), QStringLiteral("pipe"));
        skip = makeSymbolicLink(pipe->path(), named);
        return named;
    } else if (kind == QLatin1String("dangling symbolic link")) {
        skip = makeSymbolicLink(elsewhere, named);
        return named;
    } else if (kind == QLatin1String("hard link")) {
        write(elsewhere, "content");
        skip = makeHardLink(elsewhere, named);
        return named;
    } else if (kind == QLatin1String("another user's")) {
        write(file, "content");
        skip = giveToAnotherUser(file);
    } else if (kind == QLatin1String("another user's, in that user's folder")) {
        const QString theirs = folder.filePath(QStringLiteral("theirs"));
        QDir(folder.path()).mkdir(QStringLiteral("theirs"));
        write(theirs + QStringLiteral("/file"), "content");
        skip = giveToAnotherUser(theirs + QStringLiteral("/file"));
        if (skip.isEmpty())
            skip = giveToAnotherUser(theirs);
        return theirs + QStringLiteral("/file");
    }
    return file;
}

QByteArray pngSignature()
{
    return QByteArray("\x89PNG\r\n\x1a\n", 8);
}

// PNG's CRC-32, bit by bit: slow and plain, unlike the program's table.
quint32 crc32(const QByteArray& bytes)
{
    quint32 crc = 0xffffffffU;
    for (const char byte : bytes) {
        crc ^= static_cast<uchar>(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320U & (0U - (crc & 1U)));
    }
    return ~crc;
}

QByteArray pngChunk(const QByteArray& type, const QByteArray& data)
{
    QByteArray chunk(4, '\0');
    qToBigEndian<quint32>(static_cast<quint32>(data.size()), chunk.data());
    chunk += type + data;
    QByteArray crc(4, '\0');
    qToBigEndian<quint32>(crc32(type + data), crc.data());
    return chunk + crc;
}

// The types of a PNG's chunks, in their order.
QByteArrayList chunkTypes(const QByteArray& png)
{
    QByteArrayList types;
    for (qsizetype at = pngSignature().size(); at + 8 <= png.size();) {
        const quint32 length = qFromBigEndian<quint32>(png.constData() + at);
        types.append(png.mid(at + 4, 4));
        at += 12 + static_cast<qsizetype>(length);
    }
    return types;
}

} // namespace

class TestFiles final : public QObject {
    Q_OBJECT

private slots:
    // Each kind of file, as any file and as its folder's own. A pipe or a device is refused
    // without blocking (a pipe nobody writes into would hold the test for ever), a link of
    // either kind or another user's file is taken as any file but never as the folder's own.
    void whatIsOpened_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<Trust>("trust");
        QTest::addColumn<Refusal>("refusal");
        const auto row = [](const char* kind, Trust trust, Refusal refusal) {
            QTest::addRow("%s, %s", kind, trust == Trust::Any ? "any file" : "folder's own")
                << QString::fromLatin1(kind) << trust << refusal;
        };
        for (const Trust trust : {Trust::Any, Trust::FolderOwn}) {
            const bool own = trust == Trust::FolderOwn;
            row("regular", trust, Refusal::None);
            row("empty", trust, Refusal::None);
            row("largest", trust, Refusal::None);
            row("too large", trust, Refusal::TooLarge);
            row("missing", trust, Refusal::Missing);
#ifdef Q_OS_WIN
            row("folder", trust, Refusal::Missing); // Windows opens no folder as a file
#else
            row("folder", trust, Refusal::NotRegular);
#endif
            row("device", trust, Refusal::NotRegular);
            row("pipe", trust, Refusal::NotRegular);
            row("symbolic link", trust, own ? Refusal::Link : Refusal::None);
            row("symbolic link to a pipe", trust, own ? Refusal::Link : Refusal::NotRegular);
            row("dangling symbolic link", trust, own ? Refusal::Link : Refusal::Missing);
            row("hard link", trust, own ? Refusal::ManyLinks : Refusal::None);
            row("another user's", trust, own ? Refusal::ForeignOwner : Refusal::None);
            row("another user's, in that user's folder", trust, Refusal::None);
        }
    }
    void whatIsOpened()
    {
        QFETCH(QString, kind);
        QFETCH(Trust, trust);
        QFETCH(Refusal, refusal);
        const QTemporaryDir folder;
        std::unique_ptr<Pipe> pipe;
        QString skip;
        const QString path = prepare(kind, folder, pipe, skip);
        if (!skip.isEmpty())
            QSKIP(qPrintable(skip));
        CheckedFile file(path, largest, trust);
        QCOMPARE(file.refusal(), refusal);
        QCOMPARE(file.isOpen(), refusal == Refusal::None);
        QCOMPARE(file.identity().isEmpty(), !file.isOpen());
        if (!file.isOpen())
            QCOMPARE(file.readAll(), std::nullopt);
    }

    // What is read is the file as checked, whole: no more than its size then.
    void contentIsReadWhole_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("text") << QByteArray("QLabel { color: red }\n");
        QByteArray every;
        for (qint64 i = 0; i < largest; ++i)
            every += static_cast<char>(i);
        QTest::newRow("bytes of every value, at the largest size") << every;
    }
    void contentIsReadWhole()
    {
        QFETCH(QByteArray, content);
        const QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("file"));
        QVERIFY(write(path, content));
        CheckedFile file(path, largest);
        QCOMPARE(file.readAll(), std::optional(content));
        bool tooLarge = true;
        QCOMPARE(readCheckedFile(path, largest, &tooLarge), std::optional(content));
        QVERIFY(!tooLarge);
    }

    // Only a regular file refused for its size is said to be too large.
    void tooLargeIsToldApart_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("tooLarge");
        QTest::newRow("too large") << QStringLiteral("too large") << true;
        QTest::newRow("largest") << QStringLiteral("largest") << false;
        QTest::newRow("missing") << QStringLiteral("missing") << false;
        QTest::newRow("pipe") << QStringLiteral("pipe") << false;
        QTest::newRow("device") << QStringLiteral("device") << false;
    }
    void tooLargeIsToldApart()
    {
        QFETCH(QString, kind);
        QFETCH(bool, tooLarge);
        const QTemporaryDir folder;
        std::unique_ptr<Pipe> pipe;
        QString skip;
        const QString path = prepare(kind, folder, pipe, skip);
        if (!skip.isEmpty())
            QSKIP(qPrintable(skip));
        bool said = !tooLarge;
        const std::optional<QByteArray> content = readCheckedFile(path, largest, &said);
        QCOMPARE(said, tooLarge);
        QCOMPARE(content.has_value(), kind == QLatin1String("largest"));
    }

    // A file that grows after its check is not read at all, rather than read in part.
    void fileGrownAfterItsCheckIsNotRead()
    {
#ifdef Q_OS_WIN
        QSKIP("on Windows nobody writes a file while it is open (nobodyChangesAnOpenFile)");
#endif
        const QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("file"));
        QVERIFY(write(path, "small"));
        CheckedFile file(path, largest);
        QVERIFY(file.isOpen());
        QFile grow(path);
        QVERIFY(grow.open(QIODevice::Append));
        QCOMPARE(grow.write("er"), 2);
        grow.close();
        QCOMPARE(file.readAll(), std::nullopt);
    }

    // On Windows an open file can be neither written, renamed nor deleted, nor opened to
    // be: what is read is what was checked.
    void nobodyChangesAnOpenFile()
    {
#ifndef Q_OS_WIN
        QSKIP("only Windows lets an open file be kept from writers");
#endif
        const QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("file"));
        QVERIFY(write(path, "checked"));
        CheckedFile file(path, largest);
        QVERIFY(file.isOpen());
        QFile other(path);
        QVERIFY(!other.open(QIODevice::Append));
        QVERIFY(!QFile::rename(path, folder.filePath(QStringLiteral("moved"))));
        QVERIFY(!QFile::remove(path));
        QFile reader(path);
        QVERIFY(reader.open(QIODevice::ReadOnly)); // others may still read it
        QCOMPARE(file.readAll(), std::optional(QByteArray("checked")));
    }

    // The identity tells a file from another, and from itself once its content changed,
    // also when the change keeps its size and its time of last change.
    void identityTellsFilesApart()
    {
        const QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("file"));
        const QString twin = folder.filePath(QStringLiteral("twin"));
        // A time of last change of whole seconds, which a test can set back exactly.
        const QDateTime modified(QDate(2026, 1, 5), QTime(9, 3, 7), Qt::UTC);
        const auto writeAt = [&](const QString& at, const QByteArray& content) {
            QFile file(at);
            return file.open(QIODevice::WriteOnly) && file.write(content) == content.size() &&
                   file.flush() && file.setFileTime(modified, QFileDevice::FileModificationTime);
        };
        QVERIFY(writeAt(path, "content"));
        QVERIFY(writeAt(twin, "content"));
        const QByteArray first = CheckedFile(path, largest).identity();
        QVERIFY(!first.isEmpty());
        QCOMPARE(CheckedFile(path, largest).identity(), first);
        QVERIFY(CheckedFile(twin, largest).identity() != first);

        QVERIFY(writeAt(path, "CONTENT"));
        QCOMPARE(QFileInfo(path).lastModified(), modified);
        QCOMPARE(QFileInfo(path).size(), 7);
        QVERIFY(CheckedFile(path, largest).identity() != first);
    }

    // What of a PNG reaches its decoder, chunk by chunk, at the bounds: the pixel data up
    // to the most its header can need (with interlacing's own filter bytes), each colour
    // chunk once and at its size, a second critical chunk refused, a header a decoder
    // refuses refused. What comes out goes through again unchanged.
    void pngChunksKept_data()
    {
        QTest::addColumn<QByteArrayList>("chunks"); // type and data length, "IDAT:5249"
        QTest::addColumn<QByteArray>("header");     // width, height, depth, colour, interlace
        QTest::addColumn<QByteArrayList>("kept");   // the types kept; none: refused
        // 64 x 64 grey rows: 64 × 65 bytes; the most pixel data is that, a 64th of it and
        // 1 KiB: 5249 bytes; 5753 when interlaced.
        const QByteArray grey = "64 64 8 0 0";
        const QByteArray interlaced = "64 64 8 0 1";
        const QByteArrayList refused;
        const QByteArrayList plain{"IHDR", "IDAT", "IEND"};
        QTest::newRow("pixel data at its most") << QByteArrayList{"IDAT:5249"} << grey << plain;
        QTest::newRow("one byte more") << QByteArrayList{"IDAT:5250"} << grey << refused;
        QTest::newRow("one byte more, over two chunks")
            << QByteArrayList{"IDAT:2625", "IDAT:2625"} << grey << refused;
        QTest::newRow("interlaced, at its most")
            << QByteArrayList{"IDAT:5753"} << interlaced << plain;
        QTest::newRow("interlaced, one byte more")
            << QByteArrayList{"IDAT:5754"} << interlaced << refused;
        QTest::newRow("pixel data in two chunks, text between")
            << QByteArrayList{"IDAT:10", "tEXt:20", "IDAT:10"} << grey
            << QByteArrayList{"IHDR", "IDAT", "IDAT", "IEND"};
        QTest::newRow("colour chunks kept in their order")
            << QByteArrayList{"sRGB:1", "gAMA:4", "cHRM:32", "IDAT:10"} << grey
            << QByteArrayList{"IHDR", "sRGB", "gAMA", "cHRM", "IDAT", "IEND"};
        QTest::newRow("a second gAMA dropped")
            << QByteArrayList{"gAMA:4", "gAMA:4", "IDAT:10"} << grey
            << QByteArrayList{"IHDR", "gAMA", "IDAT", "IEND"};
        QTest::newRow("a gAMA too long dropped")
            << QByteArrayList{"gAMA:5", "IDAT:10"} << grey << plain;
        QTest::newRow("a transparency of 257 entries dropped")
            << QByteArrayList{"PLTE:3", "tRNS:257", "IDAT:10"} << QByteArray("64 64 8 3 0")
            << QByteArrayList{"IHDR", "PLTE", "IDAT", "IEND"};
        QTest::newRow("a palette of 256 colours kept")
            << QByteArrayList{"PLTE:768", "IDAT:10"} << QByteArray("64 64 8 3 0")
            << QByteArrayList{"IHDR", "PLTE", "IDAT", "IEND"};
        QTest::newRow("a second palette refused") << QByteArrayList{"PLTE:3", "PLTE:3", "IDAT:10"}
                                                  << QByteArray("64 64 8 3 0") << refused;
        QTest::newRow("a second header refused")
            << QByteArrayList{"IHDR:13", "IDAT:10"} << grey << refused;
        QTest::newRow("what follows the end mark is left")
            << QByteArrayList{"IDAT:10", "IEND:0", "tEXt:5"} << grey << plain;
        QTest::newRow("the widest a decoder takes")
            << QByteArrayList{"IDAT:10"} << QByteArray("1048576 1 8 0 0") << plain;
        QTest::newRow("wider") << QByteArrayList{"IDAT:10"} << QByteArray("1048577 1 8 0 0")
                               << refused;
        QTest::newRow("a colour type PNG does not have")
            << QByteArrayList{"IDAT:10"} << QByteArray("64 64 8 5 0") << refused;
    }
    void pngChunksKept()
    {
        QFETCH(QByteArrayList, chunks);
        QFETCH(QByteArray, header);
        QFETCH(QByteArrayList, kept);
        const QByteArrayList fields = header.split(' ');
        QByteArray ihdr(13, '\0');
        qToBigEndian<quint32>(fields[0].toUInt(), ihdr.data());
        qToBigEndian<quint32>(fields[1].toUInt(), ihdr.data() + 4);
        ihdr[8] = static_cast<char>(fields[2].toInt());
        ihdr[9] = static_cast<char>(fields[3].toInt());
        ihdr[12] = static_cast<char>(fields[4].toInt());
        QByteArray content = pngSignature() + pngChunk("IHDR", ihdr);
        for (const QByteArray& entry : chunks) {
            const QByteArrayList parts = entry.split(':');
            content += pngChunk(parts[0], QByteArray(parts[1].toInt(), '\1'));
        }
        content += pngChunk("IEND", {});

        const std::optional<QByteArray> stream = pngPixelsOnly(content);
        if (kept.isEmpty()) {
            QCOMPARE(stream, std::nullopt);
            return;
        }
        QVERIFY(stream);
        QCOMPARE(chunkTypes(*stream), kept);
        QCOMPARE(pngPixelsOnly(*stream), stream);
    }

    // The skin's path goes to the engine as bytes and comes back as the same path: UTF-8
    // on every system (on Windows the code page could not name every folder).
    void skinPathAsBytes_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("plain") << QStringLiteral("/opt/zembrac/abc.she")
                               << QByteArray("/opt/zembrac/abc.she");
        QTest::newRow("Chinese, with a space")
            << QStringLiteral("C:/绿色 软件/abc.she")
            << QByteArray("C:/\xe7\xbb\xbf\xe8\x89\xb2 \xe8\xbd\xaf\xe4\xbb\xb6/abc.she");
        QTest::newRow("beyond a Chinese code page")
            << QStringLiteral("/ก/\U0001D11E.she")
            << QByteArray("/\xe0\xb8\x81/\xf0\x9d\x84\x9e.she");
    }
    void skinPathAsBytes()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, bytes);
        QCOMPARE(skinPathBytes(path), bytes);
        QCOMPARE(skinPathFromBytes(bytes.constData()), path);
    }
};

QTEST_GUILESS_MAIN(TestFiles)
#include "tst_files.moc"
