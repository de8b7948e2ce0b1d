// The desktop room: the window system chosen, a quiet start (no bus started, no runtime
// folder made), and, in a fresh process of the room's own (probe.cpp), the program folder
// by the names it may have, Qt's plug-ins never taken from it, the one line a window
// system that cannot be reached gives, and Windows' running mark for as long as the
// program runs.

#include "desktopkinds.h"

#include "desktop/quietstart.h"
#include "desktop/windowsystem.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace zembrac;
using namespace zembrac::test;

namespace {

// A variable's value, or a null text when it is not set.
QByteArray valueOf(const char* name)
{
    return qEnvironmentVariableIsSet(name) ? qgetenv(name) : QByteArray();
}

void setOrUnset(const char* name, const QByteArray& value)
{
    if (value.isNull())
        qunsetenv(name);
    else
        qputenv(name, value);
}

// The variables a test changes, put back as they were when it ends.
class SavedEnvironment final {
public:
    explicit SavedEnvironment(std::initializer_list<const char*> names)
    {
        for (const char* name : names)
            m_saved.emplace_back(name, valueOf(name));
    }
    ~SavedEnvironment()
    {
        for (const auto& [name, value] : m_saved)
            setOrUnset(name, value);
    }
    Q_DISABLE_COPY_MOVE(SavedEnvironment)

private:
    std::vector<std::pair<const char*, QByteArray>> m_saved;
};

struct Run {
    int status = -1;
    QByteArray out;
    QByteArray err;
};

const QString& probe()
{
    static const QString path = QCoreApplication::applicationDirPath() +
#ifdef Q_OS_WIN
                                QStringLiteral("/desktop_probe.exe");
#else
                                QStringLiteral("/desktop_probe");
#endif
    return path;
}

// Runs the probe (or a copy of it) with the arguments, in the test's environment changed
// by `environment` (a null value unsets).
Run runProbe(const QString& program, const QStringList& arguments,
             const QList<std::pair<QString, QString>>& environment = {})
{
    QProcess process;
    QProcessEnvironment changed = QProcessEnvironment::systemEnvironment();
    for (const auto& [name, value] : environment) {
        if (value.isNull())
            changed.remove(name);
        else
            changed.insert(name, value);
    }
    process.setProcessEnvironment(changed);
    process.start(program, arguments);
    Run run;
    if (!process.waitForFinished(60000))
        return run;
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    // Line ends as the program wrote them: Windows' C library writes \r\n for each.
    run.out = process.readAllStandardOutput().replace("\r\n", "\n");
    run.err = process.readAllStandardError().replace("\r\n", "\n");
    return run;
}

bool emulated()
{
    return qEnvironmentVariableIsSet("ZEMBRAC_EMULATOR");
}

} // namespace

class TestDesktop final : public QObject {
    Q_OBJECT

private slots:
    // In a Wayland session with XWayland, X11 is preferred (the window places itself);
    // a platform the user named, or a session of one kind, is left as it is.
    void windowSystemChoice_data()
    {
        QTest::addColumn<QByteArray>("platform");
        QTest::addColumn<QByteArray>("wayland");
        QTest::addColumn<QByteArray>("display");
        QTest::addColumn<QByteArray>("chosen");
        const QByteArray unset;
#ifdef Q_OS_WIN
        const QByteArray both = unset; // Windows has one window system
#else
        const QByteArray both = "xcb;wayland";
#endif
        QTest::newRow("Wayland and X11")
            << unset << QByteArray("wayland-0") << QByteArray(":0") << both;
        QTest::newRow("an empty platform is none")
            << QByteArray("") << QByteArray("wayland-0") << QByteArray(":0") << both;
        QTest::newRow("Wayland alone") << unset << QByteArray("wayland-0") << unset << unset;
        QTest::newRow("X11 alone") << unset << unset << QByteArray(":0") << unset;
        QTest::newRow("an empty Wayland display")
            << unset << QByteArray("") << QByteArray(":0") << unset;
        QTest::newRow("an empty X11 display")
            << unset << QByteArray("wayland-0") << QByteArray("") << unset;
        QTest::newRow("a platform the user named")
            << QByteArray("wayland") << QByteArray("wayland-0") << QByteArray(":0")
            << QByteArray("wayland");
    }
    void windowSystemChoice()
    {
        QFETCH(QByteArray, platform);
        QFETCH(QByteArray, wayland);
        QFETCH(QByteArray, display);
        QFETCH(QByteArray, chosen);
        const SavedEnvironment saved{"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "DISPLAY"};
        setOrUnset("QT_QPA_PLATFORM", platform);
        setOrUnset("WAYLAND_DISPLAY", wayland);
        setOrUnset("DISPLAY", display);
        chooseWindowSystem();
        QCOMPARE(valueOf("QT_QPA_PLATFORM"), chosen.isNull() ? platform : chosen);
        QCOMPARE(valueOf("WAYLAND_DISPLAY"), wayland);
        QCOMPARE(valueOf("DISPLAY"), display);
    }

    // While the application object is built, no session bus can be started and no runtime
    // folder made; once it stands, the runtime and temporary folders are as they were,
    // and the bus stays out of reach for the life of the program.
    void quietStart_data()
    {
#ifdef Q_OS_WIN
        QSKIP("on Windows Qt starts no bus and makes no runtime folder: the guard does nothing");
#endif
        QTest::addColumn<QByteArray>("bus");       // DBUS_SESSION_BUS_ADDRESS
        QTest::addColumn<QString>("runtime");      // XDG_RUNTIME_DIR: unset, folder, with a bus
        QTest::addColumn<QByteArray>("temporary"); // TMPDIR
        QTest::addColumn<bool>("busHidden");
        QTest::addColumn<bool>("foldersHidden");
        const QByteArray unset;
        const QByteArray tmp = "/var/tmp";
        QTest::newRow("nothing set") << unset << QStringLiteral("unset") << unset << true << true;
        QTest::newRow("a temporary folder")
            << unset << QStringLiteral("unset") << tmp << true << true;
        QTest::newRow("a runtime folder without a bus")
            << unset << QStringLiteral("folder") << tmp << true << false;
        QTest::newRow("a runtime folder with a file named bus")
            << unset << QStringLiteral("file named bus") << tmp << true << false;
        QTest::newRow("a runtime folder with its bus")
            << unset << QStringLiteral("with a bus") << tmp << false << false;
        QTest::newRow("a bus named") << QByteArray("unix:path=/run/user/0/bus")
                                     << QStringLiteral("unset") << tmp << false << true;
    }
    void quietStart()
    {
        QFETCH(QByteArray, bus);
        QFETCH(QString, runtime);
        QFETCH(QByteArray, temporary);
        QFETCH(bool, busHidden);
        QFETCH(bool, foldersHidden);
        const SavedEnvironment saved{"DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR", "TMPDIR"};
        const QTemporaryDir folder;
        QByteArray runtimeFolder;
        if (runtime != QLatin1String("unset")) {
            runtimeFolder = QFile::encodeName(folder.path());
            if (runtime == QLatin1String("with a bus"))
                QVERIFY(makeSocket(folder.filePath(QStringLiteral("bus"))));
            if (runtime == QLatin1String("file named bus")) {
                QFile file(folder.filePath(QStringLiteral("bus")));
                QVERIFY(file.open(QIODevice::WriteOnly));
            }
        }
        setOrUnset("DBUS_SESSION_BUS_ADDRESS", bus);
        setOrUnset("XDG_RUNTIME_DIR", runtimeFolder);
        setOrUnset("TMPDIR", temporary);
        const QByteArray unreachable = "unix:path=/dev/null";
        {
            const QuietStartGuard guard;
            QCOMPARE(valueOf("DBUS_SESSION_BUS_ADDRESS"), busHidden ? unreachable : bus);
            QCOMPARE(valueOf("XDG_RUNTIME_DIR"),
                     foldersHidden ? QByteArray("/dev/null") : runtimeFolder);
            QCOMPARE(valueOf("TMPDIR"), foldersHidden ? QByteArray("/dev/null") : temporary);
        }
        QCOMPARE(valueOf("DBUS_SESSION_BUS_ADDRESS"), busHidden ? unreachable : bus);
        QCOMPARE(valueOf("XDG_RUNTIME_DIR"), runtimeFolder);
        QCOMPARE(valueOf("TMPDIR"), temporary);
    }

    // The folder of the executable, by the names it may have; none for a name that is no
    // text, which would name another folder.
    void programFolderByItsName_data()
    {
        QTest::addColumn<QString>("name"); // empty: a folder named with bytes ff fe
        QTest::newRow("plain") << QStringLiteral("zembrac");
        QTest::newRow("Chinese, with a space") << QStringLiteral("绿色 软件");
        QTest::newRow("beyond a Chinese code page") << QStringLiteral("ก \U0001D11E");
        QTest::newRow("not text") << QString();
    }
    void programFolderByItsName()
    {
        if (emulated())
            QSKIP("a test under an emulator cannot start a program");
        QFETCH(QString, name);
        const QTemporaryDir scratch;
        QString program;
        QString expected;
        if (name.isEmpty()) {
            QString why;
            program = copyIntoFolderNamedNoText(probe(), scratch.path(), why);
            if (program.isEmpty())
                QSKIP(qPrintable(why));
            expected = QStringLiteral("none");
        } else {
            QVERIFY(QDir(scratch.path()).mkdir(name));
            expected = QDir(scratch.filePath(name)).canonicalPath();
            program = expected + QLatin1Char('/') + QFileInfo(probe()).fileName();
            QVERIFY(QFile::copy(probe(), program));
        }
        const Run run = runProbe(program, {QStringLiteral("folder")});
        removeFolderNamedNoText(scratch.path());
        QCOMPARE(run.status, 0);
        QCOMPARE(QString::fromUtf8(run.out), expected + QLatin1Char('\n'));
    }

    // Qt takes no plug-in from the program folder, as it would without the guard, and the
    // variables the guard names it by are gone once the application stands; a user's own
    // plug-in path is left as it is.
    void pluginsNeverFromTheProgramFolder_data()
    {
        QTest::addColumn<bool>("guarded");
        QTest::addColumn<QString>("userPath");
        QTest::newRow("guarded") << true << QString();
        QTest::newRow("without the guard, the folder is searched") << false << QString();
        QTest::newRow("a plug-in path of the user's") << true << QDir::tempPath();
    }
    void pluginsNeverFromTheProgramFolder()
    {
        if (emulated())
            QSKIP("a test under an emulator cannot start a program");
        QFETCH(bool, guarded);
        QFETCH(QString, userPath);
        QStringList arguments{QStringLiteral("plugins")};
        if (!guarded)
            arguments << QStringLiteral("unguarded");
        const Run run = runProbe(probe(), arguments,
                                 {{QStringLiteral("QT_PLUGIN_PATH"), userPath},
                                  {QStringLiteral("QT_QPA_PLATFORM_PLUGIN_PATH"), QString()}});
        QCOMPARE(run.status, 0);
        const QStringList lines = QString::fromUtf8(run.out).split(u'\n', Qt::SkipEmptyParts);
        QStringList paths;
        for (const QString& line : lines) {
            if (line.startsWith(QLatin1String("path ")))
                paths << QDir(line.mid(5)).canonicalPath();
        }
        const QString folder = QDir(QCoreApplication::applicationDirPath()).canonicalPath();
        QVERIFY2(
            paths.contains(QDir(QLibraryInfo::path(QLibraryInfo::PluginsPath)).canonicalPath()),
            qPrintable(paths.join(u' ')));
        QVERIFY2(paths.contains(folder) == !guarded, qPrintable(paths.join(u' ')));
        if (!userPath.isEmpty())
            QVERIFY2(paths.contains(QDir(userPath).canonicalPath()), qPrintable(paths.join(u' ')));
        QVERIFY(lines.contains(QStringLiteral("QT_PLUGIN_PATH ") +
                               (userPath.isEmpty() ? QStringLiteral("<unset>") : userPath)));
        QVERIFY(lines.contains(QStringLiteral("QT_QPA_PLATFORM_PLUGIN_PATH <unset>")));
    }

    // A window system that cannot be reached ends the program with one line, status 1:
    // the reason in Qt's first words, and the platform; after a good start, what Qt said
    // meanwhile is passed on, but for notices of no concern to a user.
    void windowSystemFailures_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("platform"); // for "start"
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("err");
        const QByteArray line = "zembrac: cannot show the window: ";
        const QStringList start{QStringLiteral("start")};
        QTest::newRow("no such platform")
            << QStringList{QStringLiteral("guard"), QStringLiteral("not found")} << QString() << 1
            << line + "no Qt platform plug-in is named \"nosuch\"\n";
        QTest::newRow("no display")
            << QStringList{QStringLiteral("guard"), QStringLiteral("no display")} << QString() << 1
            << line + "could not connect to display :99 (platform xcb)\n";
        QTest::newRow("Qt's last words alone")
            << QStringList{QStringLiteral("guard"), QStringLiteral("fatal alone")} << QString() << 1
            << line + "the first line\n";
        // On Windows Qt shows a message box of its own first, where no console is attached.
#ifndef Q_OS_WIN
        QTest::newRow("no such platform, in fact")
            << start << QStringLiteral("nosuch") << 1
            << line + "no Qt platform plug-in is named \"nosuch\"\n";
        QTest::newRow("no display, in fact")
            << start << QStringLiteral("xcb") << 1
            << line + "could not connect to display :zembrac-none (platform xcb)\n";
        QTest::newRow("after a notice of no concern")
            << QStringList{QStringLiteral("guard"), QStringLiteral("after a notice of no concern")}
            << QString() << 1 << line + "the reason\n";
        QTest::newRow("a good start")
            << QStringList{QStringLiteral("guard"), QStringLiteral("a good start")} << QString()
            << 0 << QByteArray("the guard ends\na warning of the start\n");
#else
        QTest::newRow("a good start")
            << QStringList{QStringLiteral("guard"), QStringLiteral("a good start")} << QString()
            << 0
            << QByteArray("the guard ends\nQStandardPaths: XDG_RUNTIME_DIR not set, defaulting "
                          "to '/tmp/runtime-root'\na warning of the start\n");
#endif
    }
    void windowSystemFailures()
    {
        if (emulated())
            QSKIP("a test under an emulator cannot start a program");
        QFETCH(QStringList, arguments);
        QFETCH(QString, platform);
        QFETCH(int, status);
        QFETCH(QByteArray, err);
        const Run run =
            runProbe(probe(), arguments,
                     {{QStringLiteral("QT_QPA_PLATFORM"), platform},
                      {QStringLiteral("DISPLAY"), QStringLiteral(":zembrac-none")},
                      {QStringLiteral("WAYLAND_DISPLAY"), QString()},
                      {QStringLiteral("QT_FORCE_STDERR_LOGGING"), QStringLiteral("1")},
                      {QStringLiteral("QT_MESSAGE_PATTERN"), QStringLiteral("%{message}")}});
        QCOMPARE(run.status, status);
        QCOMPARE(run.err, err);
    }

    // The mark the Windows installer looks for stands while the program runs, and ends
    // with it.
    void runningMarkWhileTheProgramRuns()
    {
#ifndef Q_OS_WIN
        QSKIP("only Windows' installer looks for a running mark");
#endif
        QVERIFY2(!runningMarkStands(), "a program of this prefix runs already");
        QProcess process;
        process.start(probe(), {QStringLiteral("mark")});
        QVERIFY(process.waitForStarted());
        QByteArray out;
        while (!out.contains("marked") && process.waitForReadyRead(60000))
            out += process.readAllStandardOutput();
        QVERIFY2(out.contains("marked"), out);
        QVERIFY(runningMarkStands());
        process.closeWriteChannel();
        QVERIFY(process.waitForFinished());
        QCOMPARE(process.exitCode(), 0);
        QVERIFY(!runningMarkStands());
    }
};

QTEST_GUILESS_MAIN(TestDesktop)
#include "tst_desktop.moc"
