// The skin engine loaded from the program folder alone: the build's engine and engines of
// the test's own in its place, each refused kind with its one line on standard error and
// its code never run, a missing engine passed over in silence, and the skin attached
// through the engine of the folder named at each call.

#include "files/filekinds.h"
#include "lines/standarderror.h"

#include "core/buildfacts.h"
#include "skinloader/attachskin.h"
#include "skinloader/skinengineloader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <set>
#include <vector>

using namespace zembrac;
using namespace zembrac::test;

namespace {

constexpr auto entryName = "SkinH_AttachEx";
constexpr auto ranVariable = "ZEMBRAC_TEST_ENGINE_RAN";

const QString& engineFile()
{
    static const QString name = QLatin1String(buildfacts::skinEngineFile);
    return name;
}

// One of the test's engines (engines.cpp), as built beside the test.
QString builtEngine(const QString& which)
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/skinloader_engine_") + which +
           QLatin1Char('.') + QFileInfo(engineFile()).suffix();
}

// The line the loader gives for an engine refused for `why`.
QByteArray refusalLine(const QString& why)
{
    return QStringLiteral("zembrac: the skin engine %1 %2; the window is not skinned\n")
        .arg(engineFile(), why)
        .toUtf8();
}

// A program folder and, beside it, a folder outside it; the engine to be found in the
// first, made of the kind named. Gives why it cannot be made here, or nothing.
QString prepare(const QString& kind, const QTemporaryDir& scratch, std::unique_ptr<Pipe>& pipe)
{
    QDir(scratch.path()).mkdir(QStringLiteral("program"));
    const QString folder = scratch.filePath(QStringLiteral("program"));
    const QString engine = folder + QLatin1Char('/') + engineFile();
    const QString outside =
        scratch.filePath(QStringLiteral("outside.") + QFileInfo(engineFile()).suffix());
    const QString runs = builtEngine(QStringLiteral("runs"));
    if (kind == QLatin1String("missing"))
        return {};
    if (kind == QLatin1String("an engine that runs"))
        return QFile::copy(runs, engine) ? QString() : QStringLiteral("no copy");
    if (kind == QLatin1String("a link out of the folder"))
        return QFile::copy(runs, outside) ? makeSymbolicLink(outside, engine) : QString();
    if (kind == QLatin1String("a hard link out of the folder"))
        return QFile::copy(runs, outside) ? makeHardLink(outside, engine) : QString();
    if (kind == QLatin1String("a second name in the folder"))
        return QFile::copy(runs, engine)
                   ? makeHardLink(engine, folder + QStringLiteral("/spare.") +
                                              QFileInfo(engineFile()).suffix())
                   : QString();
    if (kind == QLatin1String("another user's"))
        return QFile::copy(runs, engine) ? giveToAnotherUser(engine) : QString();
    if (kind == QLatin1String("a pipe")) {
        pipe = std::make_unique<Pipe>(folder, engineFile());
        // Windows' pipes have names of their own, in no folder.
        return pipe->path() == engine ? QString()
                                      : QStringLiteral("a pipe cannot take the engine's name here");
    }
    if (kind == QLatin1String("a folder"))
        return QDir(folder).mkdir(engineFile()) ? QString() : QStringLiteral("no folder made");
    if (kind == QLatin1String("larger than an engine can be")) {
        QFile file(engine);
        return file.open(QIODevice::WriteOnly) && file.resize(largestSkinEngineBytes + 1)
                   ? QString()
                   : QStringLiteral("no large file made");
    }
    if (kind == QLatin1String("no library")) {
        QFile file(engine);
        return file.open(QIODevice::WriteOnly) && file.write("QLabel { color: red }\n") > 0
                   ? QString()
                   : QStringLiteral("no file made");
    }
    const QString built = builtEngine(kind);
    return QFile::copy(built, engine) ? QString() : QStringLiteral("no copy of ") + built;
}

// Makes the next descriptor the process opens one that no engine loaded before was named
// by; call just before a load. On Linux the loader names the engine to the system's loader
// as /proc/self/fd/N, and glibc hands back a library loaded before under that name without
// looking at the file: with the number reused, a second engine would not be loaded at all
// (descriptorOfAnEarlierEngine shows it). A number handed out here is held open for the
// life of the test once it comes round again.
void freshDescriptor()
{
    static std::vector<std::unique_ptr<QFile>> held;
    static std::set<int> used;
    for (;;) {
        auto probe = std::make_unique<QFile>(QCoreApplication::applicationFilePath());
        if (!probe->open(QIODevice::ReadOnly))
            return;
        const int next = probe->handle();
        if (!used.contains(next)) {
            used.insert(next);
            return; // the probe closes, and the loader opens the same number
        }
        held.push_back(std::move(probe));
    }
}

} // namespace

class TestSkinLoader final : public QObject {
    Q_OBJECT

private slots:
    void init() { qunsetenv(ranVariable); }

    // Each kind of engine file: found or not, and the one line a refusal gives. A link of
    // either kind and another user's file are refused before the loader reads them, so
    // their code never runs.
    void whatIsLoaded_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("why"); // empty: no line
        QTest::addColumn<bool>("runs");
        QTest::newRow("missing") << QStringLiteral("missing") << false << QString() << false;
        QTest::newRow("the engine")
            << QStringLiteral("an engine that runs") << true << QString() << true;
        const QString link = QStringLiteral("is a link");
        const QString manyNames = QStringLiteral("has more than one name (a hard link)");
        const QString notRegular = QStringLiteral("is no regular file");
        const QString noFunction = QStringLiteral("names no function SkinH_AttachEx");
        QTest::newRow("a link out of the folder")
            << QStringLiteral("a link out of the folder") << false << link << false;
        QTest::newRow("a hard link out of the folder")
            << QStringLiteral("a hard link out of the folder") << false << manyNames << false;
        QTest::newRow("a second name in the folder")
            << QStringLiteral("a second name in the folder") << false << manyNames << false;
        QTest::newRow("another user's")
            << QStringLiteral("another user's") << false
            << QStringLiteral("is not owned by the program folder's owner") << false;
        QTest::newRow("a pipe") << QStringLiteral("a pipe") << false << notRegular << false;
        // Windows opens no folder as a file: one is as good as missing there.
#ifdef Q_OS_WIN
        QTest::newRow("a folder") << QStringLiteral("a folder") << false << QString() << false;
#else
        QTest::newRow("a folder") << QStringLiteral("a folder") << false << notRegular << false;
#endif
        QTest::newRow("larger than an engine can be")
            << QStringLiteral("larger than an engine can be") << false
            << QStringLiteral("is larger than it can be") << false;
        QTest::newRow("no library") << QStringLiteral("no library") << false
                                    << QStringLiteral("cannot be loaded (") << false;
        QTest::newRow("its entry is data")
            << QStringLiteral("data_entry") << false << noFunction << true;
        QTest::newRow("no such entry") << QStringLiteral("no_entry") << false << noFunction << true;
    }
    void whatIsLoaded()
    {
        QFETCH(QString, kind);
        QFETCH(bool, found);
        QFETCH(QString, why);
        QFETCH(bool, runs);
        const QTemporaryDir scratch;
        std::unique_ptr<Pipe> pipe;
        if (const QString skip = prepare(kind, scratch, pipe); !skip.isEmpty())
            QSKIP(qPrintable(skip));
        const QString engine = scratch.filePath(QStringLiteral("program/")) + engineFile();
        QByteArray written;
        {
            const StandardError standardError;
            QVERIFY(standardError.isCapturing());
            freshDescriptor();
            QCOMPARE(loadSkinEngineEntry(engine, entryName) != nullptr, found);
            written = standardError.written();
        }
        if (why.endsWith(QLatin1Char('('))) {
            // The loader's own reason, one line, naming the engine by its name alone.
            const QByteArray line = refusalLine(why);
            QVERIFY2(written.startsWith(line.left(line.indexOf('(') + 1)), written);
            QVERIFY2(written.endsWith("); the window is not skinned\n"), written);
            QCOMPARE(written.count('\n'), 1);
            QVERIFY2(!written.contains("/proc/self/fd"), written);
            QVERIFY2(!written.contains(QFile::encodeName(scratch.path())), written);
        } else {
            QCOMPARE(written, why.isEmpty() ? QByteArray() : refusalLine(why));
        }
        QCOMPARE(qEnvironmentVariableIsSet(ranVariable), runs);
    }

    // The skin goes through the engine of the folder named, at each call: the texts are
    // handed on and its answer given back; a folder without one attaches nothing, though
    // another folder's engine of the same name is loaded.
    void skinIsAttachedThroughTheFolderNamed()
    {
        const QTemporaryDir first;
        const QTemporaryDir second;
        const QTemporaryDir without;
        for (const QTemporaryDir* folder : {&first, &second})
            QVERIFY(
                QFile::copy(builtEngine(QStringLiteral("runs")), folder->filePath(engineFile())));
        const StandardError standardError;
        QVERIFY(standardError.isCapturing());
        freshDescriptor();
        QCOMPARE(attachSkin(first.path(), "skin", "extra"), 405);
        QVERIFY(qEnvironmentVariableIsSet(ranVariable));
        QCOMPARE(attachSkin(without.path(), "skin", "extra"), 0);
        qunsetenv(ranVariable);
        freshDescriptor();
        QCOMPARE(attachSkin(second.path(), "a skin", ""), 600);
        QVERIFY(qEnvironmentVariableIsSet(ranVariable)); // the second folder's own engine
        QCOMPARE(standardError.written(), QByteArray());
    }

    // An engine that fails with an exception leaves the window unskinned, with one line.
    void engineThatThrowsAttachesNothing()
    {
        const QTemporaryDir folder;
        QVERIFY(QFile::copy(builtEngine(QStringLiteral("throws")), folder.filePath(engineFile())));
        const StandardError standardError;
        QVERIFY(standardError.isCapturing());
        freshDescriptor();
        QCOMPARE(attachSkin(folder.path(), "skin", ""), 0);
        QCOMPARE(standardError.written(),
                 QStringLiteral("zembrac: the skin engine %1 failed in SkinH_AttachEx; the "
                                "window is not skinned\n")
                     .arg(engineFile())
                     .toUtf8());
    }

    // An engine loaded at a descriptor an earlier engine had is the file it names, not the
    // earlier engine.
    void descriptorOfAnEarlierEngine()
    {
        const QTemporaryDir first;
        const QTemporaryDir second;
        QVERIFY(QFile::copy(builtEngine(QStringLiteral("runs")), first.filePath(engineFile())));
        QFile noLibrary(second.filePath(engineFile()));
        QVERIFY(noLibrary.open(QIODevice::WriteOnly) && noLibrary.write("no library\n") > 0);
        noLibrary.close();
        const StandardError standardError;
        QVERIFY(standardError.isCapturing());
        freshDescriptor();
        QVERIFY(loadSkinEngineEntry(first.filePath(engineFile()), entryName));
        // No fresh descriptor: the second engine is opened at the number the first had.
        const bool refused = !loadSkinEngineEntry(second.filePath(engineFile()), entryName);
        const QByteArray line = refusalLine(QStringLiteral("cannot be loaded ("));
        const QByteArray written = standardError.written();
        QVERIFY2(refused && written.startsWith(line.left(line.indexOf('(') + 1)), written);
    }

    // The build's own engine loads, and its entry is a function.
    void buildsEngineLoads()
    {
        const QTemporaryDir folder;
        QVERIFY(
            QFile::copy(QCoreApplication::applicationDirPath() + QLatin1Char('/') + engineFile(),
                        folder.filePath(engineFile())));
        const StandardError standardError;
        QVERIFY(standardError.isCapturing());
        freshDescriptor();
        QVERIFY(loadSkinEngineEntry(folder.filePath(engineFile()), entryName));
        QCOMPARE(standardError.written(), QByteArray());
    }
};

QTEST_GUILESS_MAIN(TestSkinLoader)
#include "tst_skinloader.moc"
