/*
 * Drops from a style sheet the declarations that name an unsuitable file or set too great a
 * length. Comments go first, then each block between braces is split at its semicolons and its
 * declarations are kept or dropped one by one. Text outside the braces is copied, and a sheet
 * without an opening brace is handled as one bare block.
 */
#include "sheetguard.h"

#include <QFileInfo>
#include <QImageReader>
#include <QRegularExpression>
#include <QStringList>

#include <cmath>

namespace zembrac {

namespace {

QString withoutComments(const QString& sheet)
{
    // The shortest match stops at the first end mark, so text between two comments stays.
    static const QRegularExpression comment(QStringLiteral(R"(/\*.*?\*/)"),
                                            QRegularExpression::DotMatchesEverythingOption);
    return QString(sheet).remove(comment);
}

const QRegularExpression& urlPattern()
{
    // The \1 asks for the same quote that opened the name, or for none; group 2 is the path.
    static const QRegularExpression url(QStringLiteral(R"(url\(\s*(['"]?)(.*?)\1\s*\))"),
                                        QRegularExpression::CaseInsensitiveOption);
    return url;
}

bool isHarmlessFile(const QString& path, const SheetLimits& limits)
{
    const QFileInfo info(path);
    // Asked before the reader opens the file: a pipe is no regular file, and opening one could
    // block.
    if (!info.isFile() || info.size() > limits.largestFileBytes)
        return false;
    // Only the header is read: a small file may still announce an enormous picture.
    QImageReader reader(path);
    const QSize size = reader.size();
    // A file with no readable picture size passes on its byte size alone. The width is widened
    // first, as 65536 x 65536 would overflow an int.
    return !size.isValid() ||
           static_cast<qint64>(size.width()) * size.height() <= limits.largestPicturePixels;
}

// Pixels per unit for the lengths a style sheet takes; a bare number counts as pixels.
double pixelsPer(const QString& unit)
{
    if (unit.compare(QLatin1String("pt"), Qt::CaseInsensitive) == 0)
        return 96.0 / 72.0;
    if (unit.compare(QLatin1String("em"), Qt::CaseInsensitive) == 0 ||
        unit.compare(QLatin1String("ex"), Qt::CaseInsensitive) == 0)
        return 16.0;
    return 1.0;
}

bool isHarmlessDeclaration(const QString& declaration, const SheetLimits& limits)
{
    QString rest = declaration;
    for (auto it = urlPattern().globalMatch(declaration); it.hasNext();) {
        if (!isHarmlessFile(it.next().captured(2).trimmed(), limits))
            return false;
    }
    // Digits in a file name are no lengths.
    rest.remove(urlPattern());
    // Colours in #rrggbb form hold digits that are no lengths.
    static const QRegularExpression hexColour(QStringLiteral("#[0-9a-fA-F]+"));
    rest.remove(hexColour);
    static const QRegularExpression number(
        QStringLiteral(R"(([0-9]*\.?[0-9]+(?:[eE][+-]?[0-9]+)?)\s*(px|pt|em|ex)?)"),
        QRegularExpression::CaseInsensitiveOption);
    for (auto it = number.globalMatch(rest); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        // 600pt gives 800 pixels and passes the default limit of 1024; 800pt gives about 1067 and
        // does not.
        const double pixels = match.captured(1).toDouble() * pixelsPer(match.captured(2));
        if (!std::isfinite(pixels) || pixels > limits.longestLengthPixels)
            return false;
    }
    return true;
}

// The declarations of one block, split at the semicolons that stand outside brackets and
// quotes, less the harmful ones.
QString guardedDeclarations(const QString& block, const SheetLimits& limits)
{
    QStringList kept;
    QString current;
    int depth = 0;
    QChar quote;
    auto finish = [&] {
        // Blank pieces are kept so that joining restores the semicolons: "a:b;" splits into "a:b"
        // and an empty piece.
        if (current.trimmed().isEmpty() || isHarmlessDeclaration(current, limits))
            kept << current;
        current.clear();
    };
    for (const QChar c : block) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u'(') {
            ++depth;
        } else if (c == u')') {
            // A stray closing bracket must not take the depth below zero, or later semicolons
            // would no longer split.
            depth = std::max(0, depth - 1);
        } else if (c == u';' && depth == 0) {
            finish();
            continue;
        }
        current += c;
    }
    // The last declaration may have no semicolon after it.
    finish();
    return kept.join(u';');
}

} // namespace

QString guardedSheet(const QString& sheet, const SheetLimits& limits)
{
    const QString text = withoutComments(sheet);
    if (!text.contains(u'{'))
        return guardedDeclarations(text, limits);
    QString guarded;
    qsizetype from = 0;
    while (from < text.size()) {
        const qsizetype open = text.indexOf(u'{', from);
        if (open < 0) {
            guarded += text.mid(from);
            break;
        }
        qsizetype close = text.indexOf(u'}', open);
        // An unclosed block runs to the end of the text and is given its closing brace; `from`
        // then lies past the end and stops the loop.
        if (close < 0)
            close = text.size();
        guarded += text.mid(from, open + 1 - from);
        guarded += guardedDeclarations(text.mid(open + 1, close - open - 1), limits);
        guarded += u'}';
        from = close + 1;
    }
    return guarded;
}

} // namespace zembrac
