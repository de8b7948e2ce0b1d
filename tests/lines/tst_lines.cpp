// The program's own lines: each one line on standard error, in UTF-8 whatever the
// system's code page, ended there; on Windows the same line also in the system's debug
// output, where a window program's lines are read when it has no console.

#include "lines/debugoutput.h"
#include "lines/standarderror.h"

#include "lines/programline.h"

#include <QTest>

#include <memory>

using namespace zembrac;
using namespace zembrac::test;

namespace {

// The lines of the tables; `codePageOnly` leaves out a line that a Simplified Chinese code
// page (GBK), through which Windows passes the debug output, cannot hold.
void addLines(bool codePageOnly = false)
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray plain = "zembrac: the skin engine zembrac_skin.so is a link";
    QTest::newRow("plain") << QString::fromLatin1(plain) << plain;
    QTest::newRow("Chinese") << QStringLiteral("zembrac: 提示 box")
                             << QByteArray("zembrac: \xe6\x8f\x90\xe7\xa4\xba box");
    if (!codePageOnly)
        QTest::newRow("beyond the code page")
            << QStringLiteral("ก \U0001D11E") << QByteArray("\xe0\xb8\x81 \xf0\x9d\x84\x9e");
    const QByteArray marks = "100% %s %d %n %% \\n";
    QTest::newRow("printf's marks, written as they are") << QString::fromLatin1(marks) << marks;
    QTest::newRow("empty") << QString() << QByteArray();
}

} // namespace

class TestLines final : public QObject {
    Q_OBJECT

private slots:
    void lineGoesToStandardError_data() { addLines(); }
    void lineGoesToStandardError()
    {
        QFETCH(QString, line);
        QFETCH(QByteArray, bytes);
        QByteArray written;
        {
            const StandardError standardError;
            QVERIFY(standardError.isCapturing());
            programLine(line);
            written = standardError.written();
        }
        QCOMPARE(written, bytes + '\n');
    }

    void lineGoesToTheDebugOutput_data()
    {
#ifndef Q_OS_WIN
        QSKIP("only Windows has a debug output beside standard error");
#endif
        addLines(true);
    }
    void lineGoesToTheDebugOutput()
    {
        QFETCH(QString, line);
        QFETCH(QByteArray, bytes);
        // One viewer listens at a time, system-wide: another test's may hold it a while.
        std::unique_ptr<DebugOutput> listening;
        QTRY_VERIFY2_WITH_TIMEOUT((listening = std::make_unique<DebugOutput>())->isListening(),
                                  "another debug viewer listens", 30000);
        DebugOutput& debugOutput = *listening;
        QByteArray written;
        {
            const StandardError standardError; // kept off the test's log, and read
            programLine(line);
            written = standardError.written();
        }
        const QString debugged = debugOutput.take();
        QCOMPARE(written, bytes + '\n');
        QCOMPARE(debugged, line + QLatin1Char('\n'));
    }
};

QTEST_GUILESS_MAIN(TestLines)
#include "tst_lines.moc"
