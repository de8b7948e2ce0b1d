// zembrac-skincheck, run as a user runs it: it says what the program's own check says,
// draws what the program's window draws, and refuses what it cannot use.

#include "support/testservices.h"

#include "look/look.h"
#include "skinsheet/skinsheet.h"
#include "window/skincheck.h"

#include <QFile>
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

CheckerRun runChecker(const QStringList& arguments)
{
    QProcess checker;
    checker.start(QCoreApplication::applicationDirPath() + QStringLiteral("/zembrac-skincheck"),
                  arguments);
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

    // What the checker cannot read or write ends it with status 2 and one line, and a
    // picture that exists is left as it was.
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
};

QTEST_MAIN(TestSkinChecker)
#include "tst_skinchecker.moc"
