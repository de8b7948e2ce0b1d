// The look: contrast and ink measured directly on images, the Song face's bitmap strikes,
// each control drawn in its own face, and captions in their exact colours.

#include "support/testservices.h"

#include "look/bitmapstrikes.h"
#include "look/fonts.h"
#include "look/inkcontrast.h"
#include "widgets/caption.h"
#include "widgets/label.h"
#include "window/controlfactory.h"
#include "window/controltable.h"

#include <QImage>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace zembrac;
using namespace zembrac::test;

namespace {

// A white ground with `pixels` pixels of `ink` in its first row.
QImage inked(int pixels, QRgb ink)
{
    QImage image(40, 4, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int x = 0; x < pixels; ++x)
        image.setPixel(x, 0, ink);
    return image;
}

} // namespace

class TestLook final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { installFonts(textsInFont(FontKey::Song)); }
    void init() { m_window = std::make_unique<VirtualWindow>(); }
    void cleanup() { m_window.reset(); }

    void contrastRatios_data()
    {
        QTest::addColumn<QRgb>("first");
        QTest::addColumn<QRgb>("second");
        QTest::addColumn<double>("ratio");
        QTest::newRow("black on white") << qRgb(0, 0, 0) << qRgb(255, 255, 255) << 21.0;
        QTest::newRow("either way round") << qRgb(255, 255, 255) << qRgb(0, 0, 0) << 21.0;
        QTest::newRow("one colour") << qRgb(18, 52, 86) << qRgb(18, 52, 86) << 1.0;
        QTest::newRow("grey on white") << qRgb(119, 119, 119) << qRgb(255, 255, 255) << 4.48;
        QTest::newRow("pure green on white") << qRgb(0, 255, 0) << qRgb(255, 255, 255) << 1.37;
        QTest::newRow("pure blue on white") << qRgb(0, 0, 255) << qRgb(255, 255, 255) << 8.59;
        QTest::newRow("alpha ignored") << qRgba(0, 0, 0, 0) << qRgb(255, 255, 255) << 21.0;
    }
    void contrastRatios()
    {
        QFETCH(QRgb, first);
        QFETCH(QRgb, second);
        QFETCH(double, ratio);
        QVERIFY2(std::abs(contrastRatio(first, second) - ratio) < 0.01,
                 qPrintable(QString::number(contrastRatio(first, second))));
    }

    // A skin may not make a caption worse than the program's own window draws it; where
    // the program's own contrast is below the readable one, a shade less than it serves.
    void neededContrasts()
    {
        const QRgb window = qRgb(240, 240, 240);
        QCOMPARE(neededContrast(qRgb(0, 0, 0), window), readableContrast);
        const double green = neededContrast(qRgb(0, 255, 0), window);
        QVERIFY(green < 1.5 && green > 1.0);
        QVERIFY(green < contrastRatio(qRgb(0, 255, 0), window));
    }

    // Ink is what differs, each pixel against the ground it covers; a pixel stands out
    // half way from no contrast to the needed one.
    void inkOfImages_data()
    {
        QTest::addColumn<QImage>("drawn");
        QTest::addColumn<QImage>("ground");
        QTest::addColumn<int>("pixels");
        QTest::addColumn<int>("readable");
        QTest::addColumn<double>("best");
        const QImage white = inked(0, 0);
        QTest::newRow("nothing drawn") << white << white << 0 << 0 << 1.0;
        QTest::newRow("black") << inked(10, qRgb(0, 0, 0)) << white << 10 << 10 << 21.0;
        QTest::newRow("faint") << inked(10, qRgb(230, 230, 230)) << white << 10 << 0 << 1.25;
        // Past half way to the needed 3.0:1 (2.0:1), so it stands out.
        QTest::newRow("half way") << inked(6, qRgb(180, 180, 180)) << white << 6 << 6 << 2.07;
        QTest::newRow("sizes differ")
            << inked(3, 0) << QImage(10, 4, QImage::Format_RGB32) << 0 << 0 << 1.0;
    }
    void inkOfImages()
    {
        QFETCH(QImage, drawn);
        QFETCH(QImage, ground);
        QFETCH(int, pixels);
        QFETCH(int, readable);
        QFETCH(double, best);
        const Ink ink = inkOf(drawn, ground);
        QCOMPARE(ink.pixels, pixels);
        QCOMPARE(ink.readablePixels, readable);
        QVERIFY2(std::abs(ink.bestContrast - best) < 0.01,
                 qPrintable(QString::number(ink.bestContrast)));
        QCOMPARE(changedPixels(drawn, ground), drawn.size() == ground.size() ? pixels : 0);
    }

    // A caption reads with its colour at the needed contrast and most of its own ink; the
    // line says what fell short, rounded so that a refusal never reads as a pass.
    void readsWellAndItsLine_data()
    {
        QTest::addColumn<double>("best");
        QTest::addColumn<int>("readable");
        QTest::addColumn<int>("ownInk");
        QTest::addColumn<bool>("reads");
        QTest::addColumn<QString>("line");
        const QString faint =
            QStringLiteral("draws its caption at %1:1 against its ground, where 3.0:1 is needed");
        const QString share = QStringLiteral(
            "shows %1 % of the ink its caption has in the program's own look, where 60 % is "
            "needed");
        QTest::newRow("all its ink") << 21.0 << 100 << 100 << true << QString();
        QTest::newRow("60 %") << 21.0 << 60 << 100 << true << QString();
        QTest::newRow("59 %") << 21.0 << 59 << 100 << false << share.arg(59);
        QTest::newRow("a sliver") << 21.0 << 599 << 1000 << false << share.arg(59);
        QTest::newRow("bolder than its own") << 21.0 << 150 << 100 << true << QString();
        QTest::newRow("just below 3:1") << 2.999 << 100 << 100 << false << faint.arg("2.9");
        QTest::newRow("at 3:1") << 3.0 << 100 << 100 << true << QString();
        QTest::newRow("no own ink") << 21.0 << 0 << 0 << true << QString();
    }
    void readsWellAndItsLine()
    {
        QFETCH(double, best);
        QFETCH(int, readable);
        QFETCH(int, ownInk);
        QFETCH(bool, reads);
        QFETCH(QString, line);
        const Ink ink{.pixels = readable, .readablePixels = readable, .bestContrast = best};
        QCOMPARE(readsWell(ink, ownInk), reads);
        if (!reads)
            QCOMPARE(inkFault(ink, ownInk).english, line);
    }

    // The program's own ink of a caption grows with its length and with the screen's scale.
    void ownInkGrowsWithTheCaption()
    {
        const QFont font = fontFor(FontKey::YaHei);
        const int one = ownInkOf(QStringLiteral("开"), font, 1);
        const int two = ownInkOf(QStringLiteral("开始"), font, 1);
        QVERIFY2(one > 10, qPrintable(QString::number(one)));
        QVERIFY(two > one);
        QVERIFY(ownInkOf(QStringLiteral("开"), font, 2) > 2 * one);
        QCOMPARE(ownInkOf(blankCaption(QStringLiteral("开始")), font, 1), 0);
    }

    // Captions show their own colour: the Song face is drawn from its one-bit strikes, so
    // its strokes are exactly the caption's colour, not shades of it. The window's YaHei
    // captions are antialiased and still reach their colour in the middle of a stroke.
    void captionsShowTheirExactColour_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption"); // empty: the caption at load
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<int>("least");
        QTest::newRow("Label16 black") << "Label16" << QString() << QColor(0, 0, 0) << 100;
        QTest::newRow("Label4 red") << "Label4" << QString() << QColor(255, 0, 0) << 40;
        QTest::newRow("Label14 purple") << "Label14" << QString() << QColor(128, 0, 128) << 40;
        QTest::newRow("status green") << "Label15"
                                      << "正在加载活动页面..." << QColor(0, 255, 0) << 250;
        QTest::newRow("status blue") << "Label15"
                                     << "正在连接公众号..." << QColor(0, 0, 255) << 200;
        QTest::newRow("status red")
            << "Label15"
            << "投票设置有误或软件不适用，请联系QQ:0100001" << QColor(255, 0, 0) << 500;
    }
    void captionsShowTheirExactColour()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QColor, colour);
        QFETCH(int, least);
        auto* label = m_window->form->findChild<Label*>(name);
        QVERIFY(label);
        m_window->form->ensurePolished(); // as shown: a run changes the colour after that
        if (!caption.isEmpty()) {
            label->setTextColour(colour);
            label->setCaption(caption);
        }
        const QImage image = label->grab().toImage().convertToFormat(QImage::Format_RGB32);
        int exact = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                exact += image.pixel(x, y) == colour.rgb() ? 1 : 0;
        }
        qInfo() << label->text() << "has" << exact << "pixels of exactly" << colour.name();
        // Where the Song face's strikes do not draw whole (Wine), it is drawn from its
        // outlines: its colour shows whole only in the middle of its strokes.
        const bool songFromOutlines =
            std::any_of(controlRows().begin(), controlRows().end(),
                        [&](const ControlRow& row) {
                            return QLatin1String(row.name) == name && row.font == FontKey::Song;
                        }) &&
            !(fontFor(FontKey::Song).styleStrategy() & QFont::NoAntialias);
        QVERIFY2(exact >= (songFromOutlines ? 1 : least), qPrintable(QString::number(exact)));
    }

    // The Song face's strikes are found where the face has them (11 to 16 px), and a
    // table too short for the strikes it counts gives none.
    void songFaceStrikes()
    {
        const QFont song = fontFor(FontKey::Song);
#ifndef Q_OS_WIN
        QVERIFY(hasMonochromeStrike(song, 14));
        QVERIFY(!hasMonochromeStrike(song, 28));
#endif
        // Crisp only from a strike that draws every text of the face whole here.
        QCOMPARE(bool(song.styleStrategy() & QFont::NoAntialias),
                 hasMonochromeStrike(song, 14) &&
                     !firstBrokenStrikeGlyph(song, textsInFont(FontKey::Song)));
        QVERIFY(!(fontFor(FontKey::YaHei).styleStrategy() & QFont::NoAntialias));
        QByteArray table = QByteArray::fromHex("000200000000000f");
        QCOMPARE(monochromeStrikes(table), QList<int>());
        table.append(QByteArray(48, '\0'));
        QCOMPARE(monochromeStrikes(table), QList<int>());
        QCOMPARE(monochromeStrikes(QByteArray("\0\2")), QList<int>());
    }

    // Each control's font takes its drawing from its own face and size, never from the
    // frame that holds it: Song crisp from its strikes where it has one, the window and
    // YaHei faces smooth, inside a frame drawn in Song as well as outside.
    void eachFontDrawsAsItsOwnFace()
    {
        m_window->form->ensurePolished();
        const bool songCrisp = fontFor(FontKey::Song).styleStrategy() & QFont::NoAntialias;
        for (const ControlRow& row : controlRows()) {
            const auto* widget =
                m_window->form->findChild<const QWidget*>(QString::fromUtf8(row.name));
            QVERIFY2(widget, row.name);
            const bool crisp = widget->font().styleStrategy() & QFont::NoAntialias;
            QVERIFY2(crisp == (row.font == FontKey::Song && songCrisp), row.name);
        }
    }

    // Each caption's ink, in colours, as drawn at scale 1: the window and YaHei faces
    // antialiased from their outlines (more than two), the Song face from its strikes in
    // its colour alone where they draw whole, and from its outlines where not.
    void captionInkColours()
    {
        m_window->form->ensurePolished();
        const bool songCrisp = fontFor(FontKey::Song).styleStrategy() & QFont::NoAntialias;
        for (const ControlRow& row : controlRows()) {
            QWidget* control = m_window->control(row.role);
            const QString caption = captionOf(*control);
            if (caption.trimmed().isEmpty())
                continue;
            const QImage drawn = control->grab().toImage();
            setCaptionQuietly(*control, blankCaption(caption));
            const QImage bare = control->grab().toImage();
            setCaptionQuietly(*control, caption);
            QSet<QRgb> ink;
            for (int y = 0; y < drawn.height(); ++y) {
                for (int x = 0; x < drawn.width(); ++x) {
                    if (drawn.pixel(x, y) != bare.pixel(x, y))
                        ink.insert(drawn.pixel(x, y));
                }
            }
            qInfo() << row.name << "draws its caption in" << ink.size() << "colours";
            const bool crisp = row.font == FontKey::Song && songCrisp;
            QVERIFY2(crisp ? ink.size() <= 2 : ink.size() > 2, row.name);
        }
    }

private:
    std::unique_ptr<VirtualWindow> m_window;
};

QTEST_MAIN(TestLook)
#include "tst_look.moc"
