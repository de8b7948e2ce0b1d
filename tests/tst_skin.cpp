// The skin engine's allow-list: a skin is rebuilt from the parts that only change the
// look, whatever way it is written, and the shipped skin comes through unchanged.

#include "skinengine/skinsheet.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

using namespace zembrac;

namespace {

// Hands style sheets to allowedSheet together with a fixed list of font faces and compares the
// text that comes back, character for character. Single declarations go through keptOf, which
// wraps them in a QLabel rule; whole sheets are compared directly and then fed through a second
// time. The remaining slots check the bounds on long input and that the shipped skin is returned
// as it was. The faces below stand in for the installed fonts, so results do not depend on the
// machine; the last one holds a quote mark on purpose.
const QStringList installed{QStringLiteral("Noto Sans CJK SC"), QStringLiteral("AR PL UMing CN"),
                            QStringLiteral("Bad \"Face")};

// The declarations a rule keeps, one per line as written out.
QString keptOf(const QString& declaration)
{
    const QString sheet =
        allowedSheet("QLabel { color: red; " + declaration + "; margin: 2px }", installed);
    const QString prefix = QStringLiteral("QLabel {\n    color: red;\n");
    const QString suffix = QStringLiteral("    margin: 2px;\n}\n");
    if (!sheet.startsWith(prefix) || !sheet.endsWith(suffix))
        return QStringLiteral("<rule lost: %1>").arg(sheet);
    return sheet.mid(prefix.size(), sheet.size() - prefix.size() - suffix.size()).trimmed();
}

} // namespace

class TestSkin final : public QObject {
    Q_OBJECT

private slots:
    void declarations_data()
    {
        QTest::addColumn<QString>("declaration");
        QTest::addColumn<QString>("kept"); // as written out; empty when dropped

        // What the look needs.
        QTest::newRow("colour") << "color: #1e3a5f"
                                << "color: #1e3a5f;";
        QTest::newRow("colour name in capitals") << "COLOR: Navy"
                                                 << "color: navy;";
        QTest::newRow("gradient")
            << "background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #4f8ad1, "
               "stop:1 rgba(47, 109, 181, 50%))"
            << "background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #4f8ad1, "
               "stop:1 rgba(47, 109, 181, 50%));";
        QTest::newRow("palette colour") << "color: palette(highlight)"
                                        << "color: palette(highlight);";
        QTest::newRow("border") << "border: 1px  solid #aab6c3"
                                << "border: 1px solid #aab6c3;";
        QTest::newRow("negative margin") << "margin-top: -2px"
                                         << "margin-top: -2px;";
        QTest::newRow("largest length") << "min-width: 1024px"
                                        << "min-width: 1024px;";
        QTest::newRow("largest in points") << "min-width: 768pt"
                                           << "min-width: 768pt;";
        QTest::newRow("important") << "color: red !important"
                                   << "color: red !important;";
        QTest::newRow("installed face") << "font-family: 'noto sans cjk sc', sans-serif"
                                        << "font-family: \"Noto Sans CJK SC\", sans-serif;";
        QTest::newRow("unquoted face") << "font-family: AR PL UMing CN"
                                       << "font-family: \"AR PL UMing CN\";";
        QTest::newRow("font shorthand") << "font: bold 12pt \"AR PL UMing CN\""
                                        << "font: bold 12pt \"AR PL UMing CN\";";

        // Files, addresses and properties of the controls.
        QTest::newRow("picture") << "background-image: url(ua/12.png)"
                                 << "";
        QTest::newRow("picture in a shorthand") << "background: url(a.png) red"
                                                << "";
        QTest::newRow("escaped url") << "background: \\75rl(/tmp/pipe)"
                                     << "";
        QTest::newRow("image") << "image: none"
                               << "";
        QTest::newRow("border image") << "border-image: none"
                                      << "";
        QTest::newRow("control property") << "qproperty-enabled: false"
                                          << "";
        QTest::newRow("control property split by a comment") << "qprop/**/erty-enabled: false"
                                                             << "";
        QTest::newRow("control property escaped") << "qpr\\operty-enabled: false"
                                                  << "";
        QTest::newRow("string outside a face") << "color: \"red\""
                                               << "";
        QTest::newRow("face not installed") << "font-family: Nowhere"
                                            << "";
        QTest::newRow("face that breaks its quotes") << "font-family: \"Bad \\\"Face\""
                                                     << "";
        QTest::newRow("other function") << "color: image(red)"
                                        << "";
        // Qt refuses a whole sheet for a comma with no term on one side.
        QTest::newRow("doubled comma") << "border: 1px solid,,red"
                                       << "";
        QTest::newRow("leading comma") << "border: , 1px"
                                       << "";
        QTest::newRow("trailing comma") << "border: 1px,"
                                        << "";

        // Lengths no control of the window can use.
        QTest::newRow("beyond the largest") << "min-width: 1025px"
                                            << "";
        QTest::newRow("beyond in points") << "min-height: 769pt"
                                          << "";
        QTest::newRow("infinite") << "min-width: infpx"
                                  << "";
        QTest::newRow("not a number") << "min-width: NaNpx"
                                      << "";
        QTest::newRow("exponent") << "max-width: 1e9px"
                                  << "";
        QTest::newRow("escaped digits") << "min-width: \\31\\30\\30\\30\\30px"
                                        << "";
        QTest::newRow("em") << "padding: 2em"
                            << "";
        QTest::newRow("ex") << "padding: 2ex"
                            << "";
        QTest::newRow("gradient beyond") << "background: qlineargradient(x1:0, y1:0, x2:0, "
                                            "y2:99999, stop:0 red, stop:1 blue)"
                                         << "";
    }
    void declarations()
    {
        QFETCH(QString, declaration);
        QFETCH(QString, kept);
        QCOMPARE(keptOf(declaration), kept);
    }

    void sheets_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QString>("allowed");
        QTest::newRow("declarations alone") << "color: red; min-width: 99999px"
                                            << "* {\n    color: red;\n}\n";
        QTest::newRow("a file") << "file:///tmp/pipe"
                                << "";
        QTest::newRow("a rule that reads as a file") << "file:hover { color: red }"
                                                     << "\nfile:hover {\n    color: red;\n}\n";
        QTest::newRow("comments") << "/* QLabel { color: blue } */ QLabel { color: red }"
                                  << "QLabel {\n    color: red;\n}\n";
        QTest::newRow("brace in a string")
            << "QLabel { font-family: \"}\"; background-image: url(/tmp/pipe) } QLineEdit { "
               "color: red }"
            << "QLineEdit {\n    color: red;\n}\n";
        QTest::newRow("selectors")
            << "QWidget#Form1 > QPushButton:!hover, QGroupBox::title .QLabel{color:red}"
            << "QWidget#Form1 > QPushButton:!hover, QGroupBox::title .QLabel {\n"
               "    color: red;\n}\n";
        QTest::newRow("attribute selector") << "QLabel[text=\"a\"] { color: red }"
                                            << "";
        QTest::newRow("at-rules") << "@import url(x.css); @media screen { QLabel { color: red } }"
                                     " QLineEdit { color: blue }"
                                  << "QLineEdit {\n    color: blue;\n}\n";
        QTest::newRow("nothing allowed in a rule") << "QLabel { image: none }"
                                                   << "";
        QTest::newRow("unclosed") << "QLabel { color: red"
                                  << "QLabel {\n    color: red;\n}\n";
        QTest::newRow("unclosed string") << "QLabel { color: red; font-family: \"x\n }"
                                         << "QLabel {\n    color: red;\n}\n";
    }
    void sheets()
    {
        QFETCH(QString, sheet);
        QFETCH(QString, allowed);
        QCOMPARE(allowedSheet(sheet, installed), allowed);
        // What comes out is read back the same.
        QCOMPARE(allowedSheet(allowed, installed), allowed);
    }

    void shippedSkinIsKeptWhole()
    {
        // The path comes from a macro that the build has to define as a string literal.
        QFile file(QStringLiteral(ZEMBRAC_SHIPPED_SKIN));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The match is the shortest one, so it stops at the end of each comment instead of running
        // on to the last; the line end goes with it so that no blank line is left behind.
        static const QRegularExpression comment(QStringLiteral(R"(/\*.*?\*/\n?)"),
                                                QRegularExpression::DotMatchesEverythingOption);
        // Comments do not come through allowedSheet, so they are taken out before the comparison.
        const QString sheet = QString::fromUtf8(file.readAll()).remove(comment);
        // The comparison is exact, so an edit to the skin must keep to the written form and to
        // allowed values, and a font face it names must be in the list at the top.
        QCOMPARE(allowedSheet(sheet, installed), sheet);
    }
};

// Runs with a QCoreApplication only, so no display is needed; Qt's font database needs a GUI
// application, which is why the faces are passed in.
QTEST_GUILESS_MAIN(TestSkin)
#include "tst_skin.moc"
