// The skin engine's allow-list: a skin is rebuilt from the parts that only change the
// look, whatever way it is written, and the shipped skin comes through unchanged.

#include "skinsheet/skinlimits.h"
#include "skinsheet/skinsheet.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

using namespace zembrac;

namespace {

// Handed to allowedSheet as the faces of the machine, so no result depends on the fonts really
// installed. The third holds a double quote on purpose: it is installed, yet cannot be written
// between quotes. A face the shipped skin uses has to be listed here too.
const QStringList installed{QStringLiteral("Noto Sans CJK SC"), QStringLiteral("AR PL UMing CN"),
                            QStringLiteral("Bad \"Face")};

// The declarations a rule keeps, one per line as written out.
QString keptOf(const QString& declaration)
{
    // The declaration under test stands between two that are kept. One that is merely dropped
    // leaves both neighbours, while one that cannot be read takes the font-weight after it along,
    // and that shows as a lost rule.
    const QString sheet =
        allowedSheet("QLabel { color: red; " + declaration + "; font-weight: bold }", installed);
    const QString prefix = QStringLiteral("QLabel {\n    color: red;\n");
    // Begins with the indentation of its own line, so what lies between prefix and suffix is whole
    // lines. A dropped declaration leaves zero characters there, a kept "padding: 0 8px" leaves
    // its indented line, which trimmed() strips of spaces and newline.
    const QString suffix = QStringLiteral("    font-weight: bold;\n}\n");
    // The text given back matches no row, so the comparison fails and prints the whole sheet. Past
    // this check the length taken by mid() cannot be negative, as prefix and suffix have no common
    // stretch to overlap in.
    if (!sheet.startsWith(prefix) || !sheet.endsWith(suffix))
        return QStringLiteral("<rule lost: %1>").arg(sheet);
    return sheet.mid(prefix.size(), sheet.size() - prefix.size() - suffix.size()).trimmed();
}

} // namespace

// Qt Test pairs each test with the slot of the same name ending in _data and runs it once per row,
// so the two must be renamed together.
class TestSkinSheet final : public QObject {
    Q_OBJECT

private slots:
    // Each row is one declaration of a QLabel rule, through keptOf. Rules that depend on the
    // control, such as those for margins and see-through colours, are therefore tested here for a
    // label only; the other selectors are in sheets_data.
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
        QTest::newRow("largest length") << "border-radius: 1024px"
                                        << "border-radius: 1024px;";
        // Points count as 4/3 of a pixel: 768pt is 1024px, the same bound as the row above, and
        // 769pt further down is already beyond it.
        QTest::newRow("largest in points") << "border-radius: 768pt"
                                           << "border-radius: 768pt;";
        QTest::newRow("important") << "color: red !important"
                                   << "color: red !important;";
        // Faces are matched without regard to case but written in the spelling of `installed`, in
        // double quotes. The generic sans-serif needs no installed face and stays unquoted.
        QTest::newRow("installed face") << "font-family: 'noto sans cjk sc', sans-serif"
                                        << "font-family: \"Noto Sans CJK SC\", sans-serif;";
        QTest::newRow("unquoted face") << "font-family: AR PL UMing CN"
                                       << "font-family: \"AR PL UMing CN\";";
        QTest::newRow("font shorthand") << "font: bold 12pt \"AR PL UMing CN\""
                                        << "font: bold 12pt \"AR PL UMing CN\";";

        // Files, addresses and properties of the controls.
        QTest::newRow("picture") << "background-image: url(ua/12.png)"
                                 << "";
        // One refused term costs the whole declaration: the red beside the picture is not kept on
        // its own.
        QTest::newRow("picture in a shorthand") << "background: url(a.png) red"
                                                << "";
        // \75 is the letter u, so the value reads url(/tmp/pipe). A check made on the text before
        // escapes are read would not see it.
        QTest::newRow("escaped url") << "background: \\75rl(/tmp/pipe)"
                                     << "";
        // The value names no file, so it is the property itself that is refused, whatever it is
        // set to.
        QTest::newRow("image") << "image: none"
                               << "";
        QTest::newRow("border image") << "border-image: none"
                                      << "";
        QTest::newRow("control property") << "qproperty-enabled: false"
                                          << "";
        // The letter o is no hex digit, so \o stands for itself and the name reads
        // qproperty-enabled.
        QTest::newRow("control property escaped") << "qpr\\operty-enabled: false"
                                                  << "";
        QTest::newRow("string outside a face") << "color: \"red\""
                                               << "";
        QTest::newRow("face not installed") << "font-family: Nowhere"
                                            << "";
        // With its escape read, this is exactly the third face of `installed`. It is refused for
        // the quote in its name, not for being absent.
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
        QTest::newRow("beyond the largest") << "border-radius: 1025px"
                                            << "";
        QTest::newRow("beyond in points") << "border-radius: 769pt"
                                          << "";
        QTest::newRow("infinite") << "border-radius: infpx"
                                  << "";
        QTest::newRow("not a number") << "border-radius: NaNpx"
                                      << "";
        QTest::newRow("exponent") << "border-radius: 1e9px"
                                  << "";
        // \31 is the digit 1 and \30 the digit 0, which makes 10000px. The bound has to be applied
        // to the value after escapes are read.
        QTest::newRow("escaped digits") << "border-radius: \\31\\30\\30\\30\\30px"
                                        << "";

        // Sizes and places of a control stay as the window lays them out.
        QTest::newRow("margin of a control") << "margin-top: -2px"
                                             << "";
        QTest::newRow("size of a control") << "min-width: 10px"
                                           << "";
        QTest::newRow("place of a control") << "left: 10px"
                                            << "";
        // Padding has a bound of its own, far under the 1024px of a radius: 8px is kept and 9px,
        // in the next row, is not.
        QTest::newRow("padding") << "padding: 0 8px"
                                 << "padding: 0 8px;";
        QTest::newRow("padding beyond") << "padding: 0 9px"
                                        << "";
        QTest::newRow("padding in percent") << "padding: 1%"
                                            << "";
        // A border may be 4px wide; the 5px below is refused in the longhand property, so
        // shorthand and longhand are both bounded.
        QTest::newRow("border width") << "border: 4px solid red"
                                      << "border: 4px solid red;";
        QTest::newRow("border beyond") << "border-left-width: 5px"
                                       << "";
        // 24pt is 32px, which is why 33px in the next row is one too many.
        QTest::newRow("largest font") << "font: 24pt \"AR PL UMing CN\""
                                      << "font: 24pt \"AR PL UMing CN\";";
        QTest::newRow("font beyond") << "font-size: 33px"
                                     << "";
        // Chinese needs about 12 px a character.
        QTest::newRow("font too small") << "font: bold 11.9px"
                                        << "";
        QTest::newRow("font too small in points") << "font-size: 8pt"
                                                  << "";
        // 9pt is exactly 12px and is kept; 8pt is about 10.7px and falls below the smallest size,
        // as 11.9px does.
        QTest::newRow("smallest font") << "font-size: 9pt"
                                       << "font-size: 9pt;";
        // The bare 600 is a weight. Were it taken for a size, the declaration would be dropped as
        // too large.
        QTest::newRow("font weight") << "font: 600 9pt \"AR PL UMing CN\""
                                     << "font: 600 9pt \"AR PL UMing CN\";";
        QTest::newRow("see-through label") << "color: transparent"
                                           << "color: transparent;";
        // The length of an em depends on the font: at 12px, 2em would be 24px, three times the
        // padding allowed.
        QTest::newRow("em") << "padding: 2em"
                            << "";
        QTest::newRow("ex") << "padding: 2ex"
                            << "";
        // Coordinates of a gradient carry no unit, so this bound is apart from those on lengths;
        // one term out of range drops the whole gradient.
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

    // Whole sheets, for what depends on selectors, on the order of declarations or on how the text
    // is split. A rule left with no declaration is not written at all, so an empty `allowed` means
    // that no rule survived.
    void sheets_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QString>("allowed");
        // Declarations without a selector come out under `*`, and are then held to what may be set
        // on every control: the width goes, the colour stays.
        QTest::newRow("declarations alone") << "color: red; min-width: 99999px"
                                            << "* {\n    color: red;\n}\n";
        QTest::newRow("a file") << "file:///tmp/pipe"
                                << "";
        QTest::newRow("a rule that reads as a file") << "file:hover { color: red }"
                                                     << "";
        QTest::newRow("comments") << "/* QLabel { color: blue } */ QLabel { color: red }"
                                  << "QLabel {\n    color: red;\n}\n";
        // The brace inside the string does not close the rule. Read as a closing brace, it would
        // leave the picture outside the QLabel block and start the next selector at the wrong
        // place.
        QTest::newRow("brace in a string")
            << "QLabel { font-family: \"}\"; background-image: url(/tmp/pipe) } QLineEdit { "
               "color: red }"
            << "QLineEdit {\n    color: red;\n}\n";
        QTest::newRow("selectors")
            << "QWidget#Form1 > QPushButton:HOVER:pressed, QGroupBox .QLabel, "
               "QCheckBox::indicator:checked{color:red}"
            << "QWidget#Form1 > QPushButton:hover:pressed, QGroupBox .QLabel, "
               "QCheckBox::indicator:checked {\n    color: red;\n}\n";

        // Only what the skin check draws: states of the subject from its list, its parts,
        // the window's classes. Escapes and comments are read first.
        QTest::newRow("the window's own state")
            << "QLabel:active{color:#eef2f6} QGroupBox:!active{background:#000} "
               "QLineEdit{color:red}"
            << "QLineEdit {\n    color: red;\n}\n";
        // \61 is the letter a, so the second selector is :default again; the third splits the word
        // with a comment. None of the spellings gets past the list of states.
        QTest::newRow("the default button")
            << "#Form1>QPushButton:default{color:#4f8ad1} #Form1>QPushButton:def\\61ult/**/"
               "{color:#4f8ad1} #Form1>QPushButton:de/**/fault{color:#4f8ad1}"
            << "";
        // The counterpart of the row above: \65 is the letter e, and a state from the list is kept
        // however it is spelled, written out plainly.
        QTest::newRow("an escaped state the check draws")
            << "QPushButton:hov\\65r{color:red}"
            << "QPushButton:hover {\n    color: red;\n}\n";
        QTest::newRow("negated states") << "QPushButton:!active:enabled{color:red}, "
                                           "QLineEdit:!focus{color:red}"
                                        << "";
        QTest::newRow("unknown states")
            << "QPushButton:pressed:fo::indicator{width:13px} QRadioButton:selected{color:red} "
               "QCheckBox:checked::indicator{width:13px} QCheckBox::indicator::title{left:0} "
               "QPushButton:default{color:red} QLineEdit:read-only{color:red}"
            << "";
        // A state is accepted on the subject, the last control of a selector, but not on a control
        // that contains it, even where the state itself is on the list.
        QTest::newRow("a container's state")
            << "QGroupBox:hover QLabel{color:red} #Form1:focus > QLineEdit{color:red}"
            << "";
        QTest::newRow("what the window does not show")
            << "QMenu{color:red} QLineEdit QMenu::item{color:red} QToolTip{color:red} "
               "QScrollBar{background:red} QComboBox{color:red} QProgressBar::groove{color:red}"
            << "";
        QTest::newRow("the program's own classes") << "zembrac--Label{color:red} "
                                                      ".zembrac--ProgressBar{color:red}"
                                                   << "";
        // Of the two `left` values 40px is beyond the bound and 10px is kept. The `right` is
        // refused even at 0, and so is the width, though an indicator may have one.
        QTest::newRow("a frame's title moved")
            << "QGroupBox::title{subcontrol-position:bottom right; top:40px; width:30px; "
               "left:40px; left:10px; subcontrol-origin:margin; right:0}"
            << "QGroupBox::title {\n    left: 10px;\n    subcontrol-origin: margin;\n}\n";

        QTest::newRow("attribute selector") << "QLabel[text=\"a\"] { color: red }"
                                            << "";
        // The import ends at its semicolon and the media rule at its outer brace, so the QLabel
        // rule nested inside is skipped with it and reading resumes at QLineEdit.
        QTest::newRow("at-rules") << "@import url(x.css); @media screen { QLabel { color: red } }"
                                     " QLineEdit { color: blue }"
                                  << "QLineEdit {\n    color: blue;\n}\n";
        QTest::newRow("nothing allowed in a rule") << "QLabel { image: none }"
                                                   << "";
        // The end of the text closes an open rule, and what was read up to there is kept.
        QTest::newRow("unclosed") << "QLabel { color: red"
                                  << "QLabel {\n    color: red;\n}\n";
        QTest::newRow("unclosed string") << "QLabel { color: red; font-family: \"x\n }"
                                         << "QLabel {\n    color: red;\n}\n";

        // Qt drops a block from the first declaration it cannot read.
        QTest::newRow("unreadable declaration first") << "a{border;color:red}"
                                                      << "";
        // `color blue` has no colon and so cannot be read: the border after it is lost though it
        // is allowed by itself. A declaration that is readable but refused costs only itself, as
        // the rows of declarations_data show.
        QTest::newRow("unreadable declaration later")
            << "QLabel { color: red; color blue; border: 1px solid red }"
            << "QLabel {\n    color: red;\n}\n";
        // The comment splits the name in two, which makes the declaration unreadable and not just
        // refused, so the font-weight after it goes too. The escaped spelling in declarations_data
        // leaves its neighbours in place.
        QTest::newRow("control property split by a comment")
            << "QLabel { color: red; qprop/**/erty-enabled: false; font-weight: bold }"
            << "QLabel {\n    color: red;\n}\n";
        // A missing value counts as unreadable and takes the border along; stray semicolons, in
        // the next row, do not.
        QTest::newRow("empty value") << "QLabel { color:; border: 1px solid red }"
                                     << "";
        QTest::newRow("empty declarations") << "QLabel { ; color: red;; }"
                                            << "QLabel {\n    color: red;\n}\n";

        // Sizes and places are for parts of controls; margins for group boxes too.
        QTest::newRow("sizes of Exit")
            << "#Command3 { max-height: 0px; margin-left: 1024px; min-width: 1px; color: red }"
            << "#Command3 {\n    color: red;\n}\n";
        // On a part, a width of 13px and a negative offset of -4px are within bounds, while a
        // height of 33px is beyond them.
        QTest::newRow("sizes of a part")
            << "QCheckBox::indicator { width: 13px; height: 33px; left: -4px }"
            << "QCheckBox::indicator {\n    width: 13px;\n    left: -4px;\n}\n";
        QTest::newRow("margins of a group box")
            << "QGroupBox { margin-top: 10px; margin-left: 17px }"
            << "QGroupBox {\n    margin-top: 10px;\n}\n";
        // Selectors that share a block are held to the strictest of them: the margin is allowed
        // for the group box alone, so the label costs both of them the rule.
        QTest::newRow("margins of a group box and a label")
            << "QGroupBox, QLabel { margin-top: 10px }"
            << "";
        QTest::newRow("sizes that add up")
            << "QWidget { min-width: 1024px; min-height: 1024px; padding: 1024px; "
               "margin: 1024px; border: 1024px solid red }"
            << "";

        // Nothing may make a push button see-through; other controls may be.
        QTest::newRow("see-through Exit")
            << "#Command3 { color: transparent; background: rgba(0, 0, 0, 0); "
               "border-color: #00ffffff; background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
               "stop:0 red, stop:1 hsla(0, 0, 0, 10)); color: #0000ff }"
            << "#Command3 {\n    color: #0000ff;\n}\n";
        QTest::newRow("see-through buttons")
            << "QPushButton:hover, QLabel { color: transparent; background: rgb(1, 2, 3) }"
            << "QPushButton:hover, QLabel {\n    background: rgb(1, 2, 3);\n}\n";
        // `*` matches push buttons as well, so it is treated like a selector that names one.
        QTest::newRow("see-through every control") << "* { background: transparent }"
                                                   << "";
        QTest::newRow("see-through in any property")
            << "QPushButton:hover, QLabel { padding: transparent; color: red }"
            << "QPushButton:hover, QLabel {\n    color: red;\n}\n";
        // The subject's own type, QLabel or QGroupBox, rules out a push button, so the see-through
        // background stays. The QWidget in front is only an ancestor and does not count.
        QTest::newRow("see-through other types")
            << "QWidget#Form1 > QLabel#Label4, QGroupBox#Frame1 { background: transparent }"
            << "QWidget#Form1 > QLabel#Label4, QGroupBox#Frame1 {\n"
               "    background: transparent;\n}\n";
        // Qt matches a type against the whole class chain, and any name may be a button's.
        QTest::newRow("see-through QObject")
            << "QObject#Command3, QObject#Command3:focus { color: transparent; border: none }"
            << "QObject#Command3, QObject#Command3:focus {\n    border: none;\n}\n";
        QTest::newRow("see-through in the message box")
            << "QMessageBox QObject { background: transparent; color: transparent }"
            << "";
        // The same #Frame1 is accepted in an earlier row, where QGroupBox stands before it.
        // Without a type nothing in the sheet tells what control bears the name.
        QTest::newRow("see-through by a name alone") << "#Frame1 { background: transparent }"
                                                     << "";
        QTest::newRow("see-through by an attribute")
            << "QPushButton[text=\"退 出\"] { color: transparent }"
            << "";
    }
    void sheets()
    {
        QFETCH(QString, sheet);
        QFETCH(QString, allowed);
        QCOMPARE(allowedSheet(sheet, installed), allowed);
        // What comes out is read back the same.
        QCOMPARE(allowedSheet(allowed, installed), allowed);
    }

    // However long the sheet, Qt is handed at most largestRuleCount rules and no more
    // text than came in; escapes are read in one pass.
    void longSheetsAreBounded()
    {
        // Twelve characters grow to 22 when written out, so 5000 such rules would turn 60,000
        // characters into 110,000. That is why the size is checked besides the number of rules.
        const QString rule = QStringLiteral("*{color:red}");
        const QString many = rule.repeated(5000);
        const QString allowed = allowedSheet(many, installed);
        QVERIFY(allowed.size() <= many.size());
        QVERIFY(allowed.count(QLatin1String("color: red")) <= largestRuleCount);

        // Already in the layout of the output, so the text cannot grow and the limit on rules is
        // the one that bites. The equality needs largestRuleCount to be at most 300; raise the
        // repeat along with it.
        const QString readable = QStringLiteral("QLabel {\n    color: red;\n}\n").repeated(300);
        QCOMPARE(allowedSheet(readable, installed).count(QLatin1String("QLabel {")),
                 largestRuleCount);

        // 600,000 characters that stand for 200,000 digits. Work that starts over for each escape
        // would make this crawl; the number itself is far beyond the largest length, so nothing is
        // kept.
        QString escapes = QStringLiteral("\\31").repeated(200'000);
        QCOMPARE(allowedSheet(QStringLiteral("QLabel { border-radius: ") + escapes +
                                  QStringLiteral("px }"),
                              installed),
                 QString());
        // Shows that the result above comes from the size of the number, not from the escapes: two
        // escaped digits give 10px, which is kept.
        QCOMPARE(allowedSheet(QStringLiteral("QLabel { border-radius: \\31\\30px }"), installed),
                 QStringLiteral("QLabel {\n    border-radius: 10px;\n}\n"));
        // The space ends the escape and is part of it. Without it, 5c72ed would be read as one
        // number of six hex digits.
        QCOMPARE(allowedSheet(QStringLiteral("QLabel { color: \\5c 72ed }"), installed),
                 QString()); // a backslash made by an escape starts no escape
    }

    // Compares text, not meaning: besides holding only allowed declarations, the shipped skin must
    // be laid out exactly as allowedSheet writes it, in indentation, letter case and quotes, or
    // this fails.
    void shippedSkinIsKeptWhole()
    {
        QFile file(QStringLiteral(ZEMBRAC_SHIPPED_SKIN));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The lazy match ends at the first closing mark, so rules between two comments survive,
        // and the option lets a comment span lines. The newline after it goes too, or a comment on
        // a line of its own would leave a blank line that the output does not have.
        static const QRegularExpression comment(QStringLiteral(R"(/\*.*?\*/\n?)"),
                                                QRegularExpression::DotMatchesEverythingOption);
        const QString sheet = QString::fromUtf8(file.readAll()).remove(comment);
        QCOMPARE(allowedSheet(sheet, installed), sheet);
    }
};

// Runs with a QCoreApplication alone: the tests pass text in and out and create no widget, so no
// display is needed.
QTEST_GUILESS_MAIN(TestSkinSheet)
#include "tst_skinsheet.moc"
