// zembrac-skincheck, run as a user runs it: it says what the program's own check says,
// draws what the program's window draws, and refuses what it cannot use.

#include "files/filekinds.h"
#include "support/testservices.h"

#include "core/buildfacts.h"
#include "look/look.h"
#include "skinsheet/skinsheet.h"
#include "window/skincheck.h"
#include "window/skinstates.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QProcess>
#include <QTemporaryDir>

using namespace zembrac;
using namespace zembrac::test;

namespace {

// zembrac-skincheck, built beside this test, run on `arguments`.
struct CheckerRun {
    int status = -1;
    QStringList lines;      // standard output
    QStringList errorLines; // standard error
};

// A cross build's tests run under its emulator (ZEMBRAC_EMULATOR names it), and there no
// test can start the checker: qemu-user refuses the clone() with which QProcess starts a
// program. The smoke run (e2e_smoke) runs the checker there, from outside.
bool startsNoProgram()
{
    return qEnvironmentVariableIsSet("ZEMBRAC_EMULATOR");
}

QString checkerPath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/zembrac-skincheck");
}

// A run of the checker at `checker` (the build's own unless given), in `workingFolder`
// when given, with `environment` added to the test's own.
struct CheckerStart {
    QString checker = checkerPath();
    QString workingFolder = {};
    QStringList environment = {};
};

CheckerRun runChecker(const QStringList& arguments, const CheckerStart& start = {})
{
    QProcess checker;
    if (!start.workingFolder.isEmpty())
        checker.setWorkingDirectory(start.workingFolder);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString& variable : start.environment)
        environment.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
    checker.setProcessEnvironment(environment);
    checker.start(start.checker, arguments);
    CheckerRun run;
    if (!checker.waitForFinished(120'000))
        return run;
    const auto lines = [](const QByteArray& bytes) {
        return QString::fromUtf8(bytes).remove(u'\r').split(u'\n', Qt::SkipEmptyParts);
    };
    run.status = checker.exitStatus() == QProcess::NormalExit ? checker.exitCode() : -1;
    run.lines = lines(checker.readAllStandardOutput());
    run.errorLines = lines(checker.readAllStandardError());
    return run;
}

QString writeSheet(const QTemporaryDir& folder, const QString& name, const QString& sheet)
{
    const QString path = folder.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(sheet.toUtf8());
    return path;
}

QString shippedSkin()
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') +
           QLatin1String(buildfacts::skinFile);
}

// Every reason a line refers to is printed: a line that points at the one above it has
// one above it.
bool everyReasonPrinted(const QStringList& errorLines)
{
    for (qsizetype i = 0; i < errorLines.size(); ++i) {
        const QString& line = errorLines.at(i);
        if ((line.contains(QStringLiteral("见上一行")) ||
             line.contains(QStringLiteral("see the line above"))) &&
            (i == 0 || errorLines.at(i - 1).startsWith(QStringLiteral("zembrac-skincheck"))))
            return false;
    }
    return true;
}

// The line a skin refused in this process gives, in Chinese and in English.
struct Refusal {
    QString chinese;
    QString english;
};

std::optional<Refusal> refusalOf(const QString& sheet)
{
    qApp->setStyleSheet(allowedSheet(sheet, QFontDatabase::families()));
    VirtualWindow w(std::nullopt);
    const std::optional<FaultWords> fault =
        skinFault(w.form->forSkinCheck(), placesOf(*w.form, w.form->controls()));
    qApp->setStyleSheet(QString());
    if (!fault)
        return std::nullopt;
    return Refusal{.chinese = fault->chinese,
                   .english = skinRefusedLine(QStringLiteral("a.she"), *fault)};
}

} // namespace

class TestSkinChecker final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        installFonts();
        installWindowLook();
    }
    void cleanup() { qApp->setStyleSheet(QString()); }

    // The checker judges with the program's own code: its lines are the ones the check in
    // this process gives, in Chinese and in the program's English, and its status says
    // whether the skin would be applied.
    void checkerSaysWhatTheCheckSays_data()
    {
        QTest::addColumn<QString>("sheet");
        QFile shipped(QCoreApplication::applicationDirPath() + QStringLiteral("/abc.she"));
        QVERIFY(shipped.open(QIODevice::ReadOnly));
        QTest::newRow("shipped skin") << QString::fromUtf8(shipped.readAll());
        QTest::newRow("Exit at 1:1") << "QPushButton#Command3 { color: #eef2f6; background: "
                                        "#eef2f6 }";
        QTest::newRow("a 32 px caption") << "#Label17 { font-size: 32px }";
        QTest::newRow("a menu in the window's colour")
            << "QMenu { color: #f0f0f0; background: #f0f0f0 }";
    }
    void checkerSaysWhatTheCheckSays()
    {
        if (startsNoProgram())
            QSKIP("a test under an emulator cannot start the checker");
        QFETCH(QString, sheet);
        QTemporaryDir folder;
        const CheckerRun run = runChecker({writeSheet(folder, QStringLiteral("a.she"), sheet)});

        qApp->setStyleSheet(allowedSheet(sheet, QFontDatabase::families()));
        VirtualWindow w(std::nullopt);
        const std::optional<FaultWords> fault =
            skinFault(w.form->forSkinCheck(), placesOf(*w.form, w.form->controls()));
        qApp->setStyleSheet(QString());
        const QStringList expected =
            fault
                ? QStringList{QStringLiteral("皮肤 a.she 不会被采用：%1。").arg(fault->chinese),
                              skinRefusedLine(QStringLiteral("a.she"), *fault)}
                : QStringList{QStringLiteral("皮肤 a.she 会被采用：每个文字在每种状态下都看得清。"),
                              QStringLiteral("zembrac-skincheck: the skin a.she would be "
                                             "applied: every caption reads in every state")};
        QCOMPARE(run.lines, expected);
        QCOMPARE(run.status, fault ? 1 : 0);
        QVERIFY2(run.errorLines.isEmpty(), qPrintable(run.errorLines.join(u'\n')));
    }

    // The picture is the program's window as the skin draws it, to the pixel, but for the
    // launch time, which is the checker's own.
    void checkerDrawsTheWindowAsTheSkinDoes()
    {
        if (startsNoProgram())
            QSKIP("a test under an emulator cannot start the checker");
        const QString sheet = QStringLiteral(
            "QWidget#Form1 { background: #203040 } QPushButton { color: #fff; background: "
            "#a03020 } #Command3 { color: #a03020 }");
        QTemporaryDir folder;
        const QString picture = folder.filePath(QStringLiteral("window.png"));
        const CheckerRun run =
            runChecker({writeSheet(folder, QStringLiteral("a.she"), sheet), picture});
        QCOMPARE(run.status, 1); // the Exit caption does not read, and is drawn all the same
        const QImage drawn(picture);
        QVERIFY(!drawn.isNull());

        qApp->setStyleSheet(allowedSheet(sheet, QFontDatabase::families()));
        VirtualWindow w(std::nullopt);
        QImage expected = w.form->grab().toImage().convertToFormat(drawn.format());
        qApp->setStyleSheet(QString());
        QCOMPARE(drawn.size(), expected.size());
        const qreal ratio = w.form->devicePixelRatioF();
        QWidget* launchTime = w.control(Role::LaunchTimeLabel);
        const QRect when(QPointF(launchTime->mapTo(w.form.get(), QPoint()) * ratio).toPoint(),
                         launchTime->size() * ratio);
        QImage checked = drawn;
        for (QImage* image : {&checked, &expected}) {
            for (int y = when.top(); y <= when.bottom(); ++y) {
                for (int x = when.left(); x <= when.right(); ++x)
                    image->setPixel(x, y, 0);
            }
        }
        QCOMPARE(checked, expected);
    }

    // What the checker cannot read or write ends it with status 2 and one line, before any
    // verdict: a picture that exists is left as it was, and one that cannot be written (in
    // a folder that is not there) is found before the skin is judged.
    void checkerRefusesWhatItCannotUse()
    {
        if (startsNoProgram())
            QSKIP("a test under an emulator cannot start the checker");
        QTemporaryDir folder;
        const QString skin = writeSheet(folder, QStringLiteral("a.she"), QStringLiteral("*{}"));
        const QString picture = writeSheet(folder, QStringLiteral("old.png"), QStringLiteral("x"));
        const QList<QStringList> cases{
            {folder.filePath(QStringLiteral("missing.she"))},
            {folder.path()},
            {skin, picture},
            {skin, folder.filePath(QStringLiteral("missing/new.png"))},
            {},
        };
        for (const QStringList& arguments : cases) {
            const CheckerRun run = runChecker(arguments);
            QCOMPARE(run.status, 2);
            QCOMPARE(run.errorLines.size(), 1);
            QCOMPARE(run.lines, QStringList());
        }
        QFile old(picture);
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("x"));
    }

    // Without a window system to draw on, nothing is judged: status 2, and the line.
    void noWindowSystemNoVerdict()
    {
        if (startsNoProgram())
            QSKIP("a test under an emulator cannot start the checker");
#ifdef Q_OS_WIN
        QSKIP("on Windows Qt shows a message box of its own for a platform it cannot load");
#endif
        const CheckerRun run =
            runChecker({shippedSkin()}, {.environment = {QStringLiteral("QT_QPA_PLATFORM=bogus")}});
        QCOMPARE(run.status, 2);
        QCOMPARE(run.lines, QStringList());
        QCOMPARE(run.errorLines.size(), 1);
        QVERIFY2(run.errorLines.front().contains(QStringLiteral("bogus")),
                 qPrintable(run.errorLines.front()));
    }

    // A refusal names the control by its caption as well as by its designer name, in
    // both languages: the Chinese beside the name, the English line at its end.
    void refusalsNameControlsByCaption_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QString>("chinese");  // how the Chinese words begin
        QTest::addColumn<QString>("captions"); // how the English line ends
        QTest::newRow("Exit at 1:1")
            << "QPushButton#Command3 { color: #eef2f6; background: #eef2f6 }"
            << "Command3（退 出）静止时"
            << " (Command3: 退 出)";
        QTest::newRow("status line on green") << "QLabel#Label15 { background: #00ff00 }"
                                              << "Label15（运行状态）静止时"
                                              << " (Label15: 运行状态)";
        QTest::newRow("a caption run under another control")
            << "#Label17 { font-size: 32px }"
            << "Text1（1000）与Label17（需求票数：）重叠"
            << " (Text1: 1000, Label17: 需求票数：)";
        QTest::newRow("a box under the pointer")
            << "QLineEdit:hover { color: #fff; background: #fff }"
            << "Text1（1000）指针停在其上时"
            << " (Text1: 1000)";
        QTest::newRow("an option checked") << "QRadioButton:checked { color: #eef2f6 }"
                                           << "Option1（微信官方活动）"
                                           << " (Option1: 微信官方活动)";
        QTest::newRow("a box's context menu in the window's colour")
            << "QWidget { color: #eef2f6 } QLabel, QLineEdit, QPushButton, QRadioButton, "
               "QCheckBox, QGroupBox { color: #000 }"
            << "Text1（1000）的右键菜单中"
            << " (Text1: 1000)";
        QTest::newRow("the 提示 box, no control of the window")
            << "QMessageBox QLabel { color: #f0f0f0; background: #f0f0f0 }"
            << "提示框的文字静止时"
            << "needed";
    }
    void refusalsNameControlsByCaption()
    {
        QFETCH(QString, sheet);
        QFETCH(QString, chinese);
        QFETCH(QString, captions);
        const std::optional<Refusal> refusal = refusalOf(sheet);
        QVERIFY(refusal);
        QVERIFY2(refusal->chinese.startsWith(chinese), qPrintable(refusal->chinese));
        QVERIFY2(refusal->english.endsWith(captions), qPrintable(refusal->english));
    }

    // Every control a line can name has a caption to be found by: the one it shows, else
    // its accessible name, else what the label that names it says.
    void everyControlHasACaption()
    {
        const QHash<QString, QString> named{
            {QStringLiteral("Label15"), QStringLiteral("运行状态")},
            {QStringLiteral("Label9"), QStringLiteral("投票统计")},
            {QStringLiteral("Label19"), QStringLiteral("启动时间")},
            {QStringLiteral("WebBrowser1"), QStringLiteral("投票页面")},
            {QStringLiteral("pbr1"), QStringLiteral("投票进度")},
            {QStringLiteral("Image1"), QStringLiteral("微信交流二维码")},
            {QStringLiteral("t4"), QStringLiteral("2")},
            {QStringLiteral("Command1"), QStringLiteral("开 始")},
        };
        for (const ControlRow& row : controlRows()) {
            const QString name = QString::fromLatin1(row.name);
            const FaultWords words = controlNamed(row);
            QCOMPARE(words.english, name);
            QVERIFY2(words.chinese.startsWith(name + u'（') && words.chinese.endsWith(u'）') &&
                         words.chinese.size() > name.size() + 2,
                     qPrintable(words.chinese));
            QVERIFY(words.captions.startsWith(name + QStringLiteral(": ")));
            if (named.contains(name))
                QCOMPARE(words.captions, name + QStringLiteral(": ") + named.value(name));
        }
    }

    // -h, --help and /? give the usage on standard output, and status 0: /? is no file.
    void usageOnRequest_data()
    {
        QTest::addColumn<QString>("asked");
        QTest::newRow("-h") << "-h";
        QTest::newRow("--help") << "--help";
        QTest::newRow("/?") << "/?";
    }
    void usageOnRequest()
    {
        if (startsNoProgram())
            QSKIP("a test under an emulator cannot start the checker");
        QFETCH(QString, asked);
        const CheckerRun run = runChecker({asked});
        QCOMPARE(run.status, 0);
        QVERIFY(!run.lines.isEmpty());
        QCOMPARE(run.lines.front(), QStringLiteral("用法：zembrac-skincheck 皮肤文件 [图片.png]"));
        QVERIFY(run.lines.contains(QStringLiteral("Usage: zembrac-skincheck SKIN [PICTURE.png]")));
        QCOMPARE(run.errorLines, QStringList());
    }

    // Qt reads none of the checker's arguments as its own options: a picture named
    // -reverse is a picture.
    void argumentsAreTheCheckersOwn()
    {
        if (startsNoProgram())
            QSKIP("a test under an emulator cannot start the checker");
        QTemporaryDir folder;
        for (const QString& picture :
             {QStringLiteral("-reverse"), QStringLiteral("-widgetcount")}) {
            const CheckerRun run =
                runChecker({shippedSkin(), picture}, {.workingFolder = folder.path()});
            QCOMPARE(run.status, 0);
            QCOMPARE(run.lines.size(), 3);
            QCOMPARE(run.errorLines, QStringList());
            QFile written(folder.filePath(picture));
            QVERIFY2(written.open(QIODevice::ReadOnly), qPrintable(picture));
            QCOMPARE(written.read(8), QByteArray("\x89PNG\r\n\x1a\n"));
        }
    }

    // A skin named with characters no ANSI code page holds is read by its name (Windows
    // gives the checker its arguments in the code page), and a path is printed with the
    // system's own separators.
    void pathsAsTheSystemWritesThem()
    {
        if (startsNoProgram())
            QSKIP("a test under an emulator cannot start the checker");
        QTemporaryDir folder;
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("皮肤 ☃ 𠀀")));
        const QString skin = folder.filePath(QStringLiteral("皮肤 ☃ 𠀀/☃𠀀.she"));
        QVERIFY(QFile::copy(shippedSkin(), skin));
        const CheckerRun applied = runChecker({skin});
        QCOMPARE(applied.status, 0);
        QCOMPARE(applied.lines.value(0),
                 QStringLiteral("皮肤 ☃𠀀.she 会被采用：每个文字在每种状态下都看得清。"));

        const QString missing = folder.filePath(QStringLiteral("皮肤 ☃ 𠀀/missing.she"));
        const CheckerRun refused = runChecker({missing});
        QCOMPARE(refused.status, 2);
        QCOMPARE(refused.errorLines.size(), 1);
        QVERIFY2(refused.errorLines.front().contains(QDir::toNativeSeparators(missing)),
                 qPrintable(refused.errorLines.front()));
    }

    // What Qt says while the checker starts (its plug-ins, its platform, Wine's DPI
    // awareness) stays out of the checker's output: the verdict is all it prints.
    void quietBeforeTheVerdict()
    {
        if (startsNoProgram())
            QSKIP("a test under an emulator cannot start the checker");
        const CheckerRun run = runChecker(
            {shippedSkin()}, {.environment = {QStringLiteral("QT_DEBUG_PLUGINS=1"),
                                              QStringLiteral("QT_LOGGING_RULES=*=true")}});
        QCOMPARE(run.status, 0);
        QCOMPARE(run.lines.size(), 2);
        QCOMPARE(run.errorLines, QStringList());
    }

    // A skin the checker cannot judge ends it with status 2 and a line naming why, after
    // the engine's own line where the engine says why; nothing on standard output.
    void unjudgedSkinsSayWhy_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("said"); // in the last line, each
        QTest::addColumn<int>("lines");
        QTest::newRow("missing") << "missing" << QStringList{"文件不存在", "no such file"} << 1;
        QTest::newRow("a folder") << "folder" << QStringList{"文件夹", "it is a folder"} << 1;
        QTest::newRow("a pipe") << "pipe" << QStringList{"管道", "no regular file"} << 1;
        QTest::newRow("a device") << "device" << QStringList{"管道、设备", "a device"} << 1;
        QTest::newRow("over 64 KiB")
            << "large" << QStringList{"皮肤引擎没有读入", "see the line above"} << 2;
        // A file whose content is not the size it gives, as the system's files under /proc.
        QTest::newRow("read other than its size")
            << "short" << QStringList{"无法完整读入", "cannot read the skin file"} << 1;
    }
    void unjudgedSkinsSayWhy()
    {
        if (startsNoProgram())
            QSKIP("a test under an emulator cannot start the checker");
        QFETCH(QString, kind);
        QFETCH(QStringList, said);
        QFETCH(int, lines);
        QTemporaryDir folder;
        QString skin = folder.filePath(QStringLiteral("a.she"));
        std::optional<Pipe> pipe;
        if (kind == QLatin1String("folder")) {
            skin = folder.path();
        } else if (kind == QLatin1String("pipe")) {
            pipe.emplace(folder.path(), QStringLiteral("a.she"));
            if (pipe->path().isEmpty())
                QSKIP("no pipe can be made here");
            skin = pipe->path();
        } else if (kind == QLatin1String("device")) {
            skin = deviceName();
        } else if (kind == QLatin1String("short")) {
            skin = QStringLiteral("/proc/self/status");
            if (!QFileInfo(skin).isFile())
                QSKIP("this system has no /proc");
        } else if (kind == QLatin1String("large")) {
            writeSheet(folder, QStringLiteral("a.she"),
                       QStringLiteral("QLabel { color: #000 }\n").repeated(4000));
        }
        const CheckerRun run = runChecker({skin});
        QCOMPARE(run.status, 2);
        QCOMPARE(run.lines, QStringList());
        QCOMPARE(run.errorLines.size(), lines);
        for (const QString& words : said)
            QVERIFY2(run.errorLines.back().contains(words), qPrintable(run.errorLines.back()));
        QVERIFY2(everyReasonPrinted(run.errorLines), qPrintable(run.errorLines.join(u'\n')));
        if (kind == QLatin1String("large"))
            QVERIFY(run.errorLines.front().contains(QStringLiteral("larger than 64 KiB")));
    }

    // With no skin engine beside it, or one the program would not load, the checker
    // judges nothing: status 2, with a line naming the engine.
    void noEngineNoVerdict_data()
    {
        QTest::addColumn<bool>("secondName");
        QTest::newRow("no engine") << false;
        QTest::newRow("an engine with a second name") << true;
    }
    void noEngineNoVerdict()
    {
        if (startsNoProgram())
            QSKIP("a test under an emulator cannot start the checker");
        QFETCH(bool, secondName);
        QTemporaryDir folder;
        const QString checker = folder.filePath(
            QFileInfo(QCoreApplication::applicationDirPath() + QStringLiteral("/zembrac-skincheck"))
                .fileName());
        const QString suffix = QFileInfo(QCoreApplication::applicationFilePath()).suffix();
        const QString copied = suffix.isEmpty() ? checker : checker + u'.' + suffix;
        QVERIFY(
            QFile::copy(checkerPath() + (suffix.isEmpty() ? QString() : u'.' + suffix), copied));
        const QString engine = QLatin1String(buildfacts::skinEngineFile);
        if (secondName) {
            QVERIFY(QFile::copy(QCoreApplication::applicationDirPath() + u'/' + engine,
                                folder.filePath(engine)));
            if (const QString why = makeHardLink(folder.filePath(engine),
                                                 folder.filePath(QStringLiteral("second")));
                !why.isEmpty())
                QSKIP(qPrintable(why));
        }
        const CheckerRun run = runChecker({shippedSkin()}, {.checker = checker});
        QCOMPARE(run.status, 2);
        QCOMPARE(run.lines, QStringList());
        QCOMPARE(run.errorLines.size(), secondName ? 2 : 1);
        QVERIFY2(run.errorLines.back().contains(engine), qPrintable(run.errorLines.back()));
        QVERIFY2(everyReasonPrinted(run.errorLines), qPrintable(run.errorLines.join(u'\n')));
    }
};

QTEST_MAIN(TestSkinChecker)
#include "tst_skinchecker.moc"
