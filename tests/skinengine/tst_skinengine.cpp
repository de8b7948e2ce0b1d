// The skin engine's one entry, as the program calls it: a skin applied in the form the
// allow-list writes back, up to 64 KiB and not a byte more (with its line), a file that is
// missing, a pipe, a folder or a device leaving the look as it was, and a path named in
// UTF-8 whatever the code page.

#include "files/filekinds.h"
#include "lines/standarderror.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QTemporaryDir>
#include <QTest>

using namespace zembrac::test;

namespace {

using AttachEx = int (*)(const char*, const char*);

// The look the window has before a skin comes: kept by any skin not applied.
const QString earlierLook = QStringLiteral("QLabel { color: #123456; }");

// The allow-list's writing of the rule the skins of the table hold.
const QString appliedLook = QStringLiteral("QPushButton {\n    color: #800000;\n}\n");

const QByteArray rule = "QPushButton { color: #800000; }\n";

// The rule, and a comment that fills the skin to `size` bytes.
QByteArray skinOfSize(qsizetype size)
{
    QByteArray skin = rule + "/*";
    skin += QByteArray(size - skin.size() - 2, 'x');
    return skin + "*/";
}

bool write(const QString& path, const QByteArray& content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

} // namespace

class TestSkinEngine final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_engine.setFileName(QCoreApplication::applicationDirPath() +
                             QStringLiteral("/" ZEMBRAC_SKIN_ENGINE_FILE));
        m_attach = reinterpret_cast<AttachEx>(m_engine.resolve("SkinH_AttachEx"));
        QVERIFY2(m_attach, qPrintable(m_engine.errorString()));
    }
    void init() { qApp->setStyleSheet(earlierLook); }
    void cleanup() { qApp->setStyleSheet(QString()); }

    void skins_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("applied");
        QTest::addColumn<QString>("look");
        QTest::addColumn<QByteArray>("line");
        const QByteArray none;
        QTest::newRow("64 KiB") << QStringLiteral("file") << skinOfSize(64 * 1024) << true
                                << appliedLook << none;
        QTest::newRow("64 KiB and a byte")
            << QStringLiteral("file") << skinOfSize(64 * 1024 + 1) << false << earlierLook
            << QByteArray("zembrac: the skin abc.she is larger than 64 KiB and is not applied\n");
        QTest::newRow("written back in its allowed form")
            << QStringLiteral("file")
            << rule + "QLineEdit { qproperty-text: \"x\"; }\n/* a comment */" << true << appliedLook
            << none;
        QTest::newRow("empty: the program's own look")
            << QStringLiteral("file") << QByteArray() << true << QString() << none;
        QTest::newRow("in a folder named beyond a Chinese code page")
            << QStringLiteral("皮肤 ก \U0001D11E/file") << rule << true << appliedLook << none;
        QTest::newRow("missing") << QStringLiteral("missing") << none << false << earlierLook
                                 << none;
        QTest::newRow("a pipe nobody writes into")
            << QStringLiteral("pipe") << none << false << earlierLook << none;
        QTest::newRow("a folder") << QStringLiteral("folder") << none << false << earlierLook
                                  << none;
        QTest::newRow("a device") << QStringLiteral("device") << none << false << earlierLook
                                  << none;
    }
    void skins()
    {
        QFETCH(QString, kind);
        QFETCH(QByteArray, content);
        QFETCH(bool, applied);
        QFETCH(QString, look);
        QFETCH(QByteArray, line);
        const QTemporaryDir folder;
        QString path = folder.filePath(QStringLiteral("abc.she"));
        std::unique_ptr<Pipe> pipe;
        if (kind.endsWith(QLatin1String("file"))) {
            const QString subfolder = kind.chopped(4);
            QVERIFY(subfolder.isEmpty() || QDir(folder.path()).mkpath(subfolder));
            path = folder.filePath(subfolder + QStringLiteral("abc.she"));
            QVERIFY(write(path, content));
        } else if (kind == QLatin1String("pipe")) {
            pipe = std::make_unique<Pipe>(folder.path(), QStringLiteral("abc.she"));
            path = pipe->path();
            QVERIFY(!path.isEmpty());
        } else if (kind == QLatin1String("folder")) {
            QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("abc.she")));
        } else if (kind == QLatin1String("device")) {
            path = deviceName();
        }
        QByteArray written;
        int result = -1;
        {
            const StandardError standardError;
            QVERIFY(standardError.isCapturing());
            // The path in the engine's encoding: UTF-8, on every system the program has.
            result = m_attach(path.toUtf8().constData(), "");
            written = standardError.written();
        }
        QCOMPARE(result, applied ? 1 : 0);
        QCOMPARE(qApp->styleSheet(), look);
        QCOMPARE(written, line);
    }

    void noSkinNamed()
    {
        QCOMPARE(m_attach(nullptr, nullptr), 0);
        QCOMPARE(qApp->styleSheet(), earlierLook);
    }

private:
    QLibrary m_engine;
    AttachEx m_attach = nullptr;
};

QTEST_MAIN(TestSkinEngine)
#include "tst_skinengine.moc"
