// The skin engine's guard: declarations that name unsafe files or ask for sizes no control
// of the window can use are dropped, and everything else is kept as written.

#include "skinengine/sheetguard.h"

#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace zembrac;

class TestSkin final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QImage small(8, 8, QImage::Format_RGB32);
        small.fill(Qt::red);
        QVERIFY(small.save(path("small.png")));
        // A small file announcing 33.5 megapixels.
        QImage huge(5792, 5792, QImage::Format_Mono);
        huge.fill(0);
        QVERIFY(huge.save(path("huge.png")));
        QFile big(path("big.png"));
        QVERIFY(big.open(QIODevice::WriteOnly));
        QVERIFY(big.resize(5 * 1024 * 1024));
#ifdef Q_OS_UNIX
        QCOMPARE(::mkfifo(QFile::encodeName(path("pipe.png")).constData(), 0600), 0);
#endif
    }

    void declarations_data()
    {
        QTest::addColumn<QString>("declaration");
        QTest::addColumn<bool>("kept");
        QTest::newRow("colour") << "color: #1e3a5f" << true;
        QTest::newRow("gradient") << "background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
                                     "stop:0 #4f8ad1, stop:1 #2f6db5)"
                                  << true;
        QTest::newRow("small lengths") << "border: 1px solid #aab6c3; padding: 0 6px" << true;
        QTest::newRow("regular picture")
            << "background-image: url(" + path("small.png") + ")" << true;
        QTest::newRow("quoted picture") << "image: url(\"" + path("small.png") + "\")" << true;
        QTest::newRow("missing file") << "background-image: url(" + path("none.png") + ")" << false;
        QTest::newRow("folder") << "background-image: url(" + m_dir.path() + ")" << false;
        QTest::newRow("file over 4 MiB") << "border-image: url(" + path("big.png") + ")" << false;
        QTest::newRow("picture of 33.5 megapixels")
            << "background-image: url('" + path("huge.png") + "')" << false;
#ifdef Q_OS_UNIX
        QTest::newRow("pipe") << "background-image: url(" + path("pipe.png") + ")" << false;
#endif
        QTest::newRow("enormous minimum") << "min-width: 16000000px" << false;
        QTest::newRow("enormous in points") << "min-height: 1000pt" << false;
        QTest::newRow("enormous in em") << "padding: 100em" << false;
        QTest::newRow("exponent") << "max-width: 1e9px" << false;
        QTest::newRow("largest kept") << "min-width: 1024px" << true;
    }
    void declarations()
    {
        QFETCH(QString, declaration);
        QFETCH(bool, kept);
        // Each declaration stands in a block between two harmless ones.
        const QString sheet = "QLabel { color: red; " + declaration + "; margin: 2px }";
        const QString guarded = guardedSheet(sheet);
        QVERIFY2(guarded.contains(QLatin1String("color: red")), qPrintable(guarded));
        QVERIFY2(guarded.contains(QLatin1String("margin: 2px")), qPrintable(guarded));
        QCOMPARE(guarded.contains(declaration.section(u';', -1).trimmed()), kept);
    }

    void sheetsWithoutBlocksAndWithComments()
    {
        QCOMPARE(guardedSheet("color: red; min-width: 99999px"), QStringLiteral("color: red"));
        QCOMPARE(guardedSheet("/* min-width: 99999px */ QLabel { color: red }"),
                 QStringLiteral(" QLabel { color: red }"));
    }

    void shippedSkinIsKeptWhole()
    {
        QFile file(QStringLiteral(ZEMBRAC_SHIPPED_SKIN));
        QVERIFY(file.open(QIODevice::ReadOnly));
        static const QRegularExpression comment(QStringLiteral(R"(/\*.*?\*/)"),
                                                QRegularExpression::DotMatchesEverythingOption);
        const QString sheet = QString::fromUtf8(file.readAll()).remove(comment);
        QCOMPARE(guardedSheet(sheet), sheet);
    }

private:
    QString path(const char* name) const
    {
        return m_dir.filePath(QLatin1String(name));
    }

    QTemporaryDir m_dir;
};

QTEST_GUILESS_MAIN(TestSkin)
#include "tst_skin.moc"
