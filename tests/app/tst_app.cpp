// The application object as the program makes it (app/program.h). The program takes no
// command line: none of Qt's own options reaches the window, while Qt's environment
// variables keep their meaning. Each option is first shown to change what a plain
// QApplication shows, so a test that passes is one that could fail.
//
// Qt keeps some of what its options set (the layout direction, the style sheet) beyond
// the application object, for the life of the process, so each application is made in a
// process of its own: this test started again with --show.

#include "app/program.h"

#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr auto showOption = "--show";

QStringList g_said; // NOLINT(cppcoreguidelines-avoid-non-const-global-variables)

void recordMessage(QtMsgType /*type*/, const QMessageLogContext& /*context*/, const QString& text)
{
    g_said.append(text);
}

// In the process started with --show MAKER OPTIONS...: makes the application with the
// command line "zembrac OPTIONS..." as MAKER ("plain" or "program") makes it, shows a
// window on it, ends it, and prints what Qt's options can change as one JSON object.
int showAndReport(int argc, char** argv)
{
    const bool plain = argc > 2 && qstrcmp(argv[2], "plain") == 0;
    std::vector<char*> line{argv[0]};
    for (int i = 3; i < argc; ++i)
        line.push_back(argv[i]);
    line.push_back(nullptr);
    int lineCount = static_cast<int>(line.size()) - 1;
    std::unique_ptr<QApplication> app = plain
                                            ? std::make_unique<QApplication>(lineCount, line.data())
                                            : zembrac::makeApplication(lineCount, line.data());
    QJsonObject seen;
    {
        QWidget window;
        window.setWindowTitle(QStringLiteral("Zembrac 2.0"));
        window.setGeometry(120, 80, 240, 160);
        const QPushButton start(QStringLiteral("开 始"), &window);
        window.show();
        QCoreApplication::processEvents();
        const QRect place = window.geometry();
        seen = {
            {"direction", QGuiApplication::layoutDirection() == Qt::RightToLeft ? "right to left"
                                                                                : "left to right"},
            {"styleSheet", qApp->styleSheet()},
            {"style", QApplication::style()->name()},
            {"title", window.windowHandle() ? window.windowHandle()->title() : QString()},
            {"caption", start.text()},
            {"geometry", QJsonArray{place.x(), place.y(), place.width(), place.height()}},
            {"platform", QGuiApplication::platformName()},
            {"scale", QGuiApplication::primaryScreen()->devicePixelRatio()},
            {"arguments", QJsonArray::fromStringList(QCoreApplication::arguments())},
        };
    }
    qInstallMessageHandler(recordMessage);
    app.reset();
    qInstallMessageHandler(nullptr);
    seen.insert(QStringLiteral("saidAtEnd"), QJsonArray::fromStringList(g_said));
    std::printf("%s\n", QJsonDocument(seen).toJson(QJsonDocument::Compact).constData());
    return 0;
}

// A cross build's tests run under its emulator, where no test can start a program.
bool startsNoProgram()
{
    return qEnvironmentVariableIsSet("ZEMBRAC_EMULATOR");
}

// What an application made by `maker` with `options` shows; empty when it could not say.
QJsonObject
seenWith(const QString& maker, const QStringList& options,
         const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
{
    QProcess shown;
    shown.setProcessEnvironment(environment);
    shown.start(QCoreApplication::applicationFilePath(),
                QStringList{QLatin1String(showOption), maker} + options);
    if (!shown.waitForFinished(120'000) || shown.exitCode() != 0)
        return {};
    return QJsonDocument::fromJson(shown.readAllStandardOutput().trimmed()).object();
}

} // namespace

class TestApp final : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        if (startsNoProgram())
            QSKIP("a test under an emulator cannot start a program");
    }

    // Each of Qt's options changes what a plain QApplication shows, and nothing of what
    // the program's own application object shows: it is the same as with no option at
    // all, and the program's arguments are its name alone.
    void qtOptionsChangeNothing_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::newRow("-reverse") << QStringList{QStringLiteral("-reverse")};
        QTest::newRow("--reverse") << QStringList{QStringLiteral("--reverse")};
        QTest::newRow("-stylesheet") << QStringList{QStringLiteral("-stylesheet"), QString()};
        QTest::newRow("-stylesheet=") << QStringList{QStringLiteral("-stylesheet=")};
        // A style other than the platform's own (Fusion offscreen, Windows on Windows).
        QTest::newRow("-style") << QStringList{QStringLiteral("-style"), QStringLiteral("{style}")};
        QTest::newRow("-style=") << QStringList{QStringLiteral("-style={style}")};
        QTest::newRow("-qwindowtitle")
            << QStringList{QStringLiteral("-qwindowtitle"), QStringLiteral("测试")};
        QTest::newRow("-qwindowgeometry")
            << QStringList{QStringLiteral("-qwindowgeometry"), QStringLiteral("300x200+10+10")};
        QTest::newRow("-platform")
            << QStringList{QStringLiteral("-platform"), QStringLiteral("minimal")};
        QTest::newRow("-widgetcount") << QStringList{QStringLiteral("-widgetcount")};
        QTest::newRow("all at once")
            << QStringList{QStringLiteral("-reverse"), QStringLiteral("-qwindowtitle"),
                           QStringLiteral("测试"),     QStringLiteral("-style"),
                           QStringLiteral("{style}"),  QStringLiteral("-widgetcount")};
    }
    void qtOptionsChangeNothing()
    {
        QFETCH(QStringList, options);
        // A sheet that relabels every button, as a hostile one would.
        QTemporaryDir folder;
        const QString sheet = folder.filePath(QStringLiteral("x.qss"));
        QFile file(sheet);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(R"(QPushButton { qproperty-text: "PWNED" })");
        file.close();
        const QString plain = QStringLiteral("plain");
        const QJsonObject bare = seenWith(plain, {});
        QVERIFY(!bare.isEmpty());
        const QString style =
            bare.value(QLatin1String("style"))
                        .toString()
                        .compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0
                ? QStringLiteral("windows")
                : QStringLiteral("fusion");
        for (QString& option : options) {
            if (option.isEmpty())
                option = sheet;
            else if (option.endsWith(u'='))
                option += sheet;
            option.replace(QLatin1String("{style}"), style);
        }

        QVERIFY2(seenWith(plain, options) != bare, "the option changes nothing in Qt");
        const QString program = QStringLiteral("program");
        const QJsonObject unchanged = seenWith(program, {});
        QVERIFY(!unchanged.isEmpty());
        const QJsonObject seen = seenWith(program, options);
        for (auto it = unchanged.begin(); it != unchanged.end(); ++it)
            QCOMPARE(seen.value(it.key()), it.value());
        QCOMPARE(seen.value(QLatin1String("arguments")).toArray().size(), 1);
    }

    // Qt's environment variables keep their meaning: the tests choose the platform with
    // QT_QPA_PLATFORM, and a user may scale the window with QT_SCALE_FACTOR.
    void qtEnvironmentKeepsItsMeaning()
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
        const QJsonObject seen =
            seenWith(QStringLiteral("program"), {QStringLiteral("-reverse")}, environment);
        QCOMPARE(seen.value(QLatin1String("scale")).toDouble(), 2.0);
        QCOMPARE(seen.value(QLatin1String("direction")).toString(),
                 QStringLiteral("left to right"));
        if (const QString platform = environment.value(QStringLiteral("QT_QPA_PLATFORM"));
            !platform.isEmpty())
            QCOMPARE(seen.value(QLatin1String("platform")).toString(), platform);
    }
};

int main(int argc, char* argv[])
{
    if (argc > 1 && qstrcmp(argv[1], showOption) == 0)
        return showAndReport(argc, argv);
    const QCoreApplication app(argc, argv);
    TestApp test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_app.moc"
