/*
 * Breaks selectors, once written out in plain form, into the pieces that say which widgets they
 * reach. subjectOf() keeps the last compound of one selector and cuts it at its marks;
 * subjectsOf() walks a whole written sheet, rule by rule, and hands it each selector's last
 * compound. Both rely on names free of escapes, since a mark ends a name wherever it stands.
 */
#include "skinsubjects.h"

#include <algorithm>

namespace zembrac {

SkinSubject subjectOf(const QString& selector)
{
    // Compounds are written out joined by " " or " > ", and hold no space themselves.
    const QString compound = selector.section(u' ', -1);
    SkinSubject subject;
    qsizetype at = 0;
    // Moves `at` to the mark that ends the name, so the loop below resumes there.
    const auto nameFrom = [&](qsizetype from) {
        qsizetype end = from;
        while (end < compound.size() && compound.at(end) != u'.' && compound.at(end) != u'#' &&
               compound.at(end) != u':')
            ++end;
        at = end;
        return compound.mid(from, end - from);
    };
    subject.type = nameFrom(0);
    // "QCheckBox::indicator:checked" gives type QCheckBox, part indicator and state checked. The
    // double colon is tested before the single one, or the part would be taken for a state.
    while (at < compound.size()) {
        const QChar mark = compound.at(at);
        if (mark == u'.')
            subject.classes << nameFrom(at + 1);
        else if (mark == u'#')
            subject.name = nameFrom(at + 1);
        else if (compound.mid(at, 2) == QLatin1String("::"))
            subject.part = nameFrom(at + 2);
        else
            subject.states << nameFrom(at + 1);
    }
    return subject;
}

std::vector<SkinSubject> subjectsOf(const QString& allowedSheet)
{
    // Each rule is its selectors, then a block of declarations that holds no brace.
    std::vector<SkinSubject> subjects;
    qsizetype from = 0;
    while (from < allowedSheet.size()) {
        const qsizetype open = allowedSheet.indexOf(u'{', from);
        if (open < 0)
            break;
        const QStringView selectors = QStringView(allowedSheet).sliced(from, open - from);
        for (const QStringView selector : selectors.split(u',', Qt::SkipEmptyParts)) {
            // The last compound, after white space or a ">".
            const QString text = selector.trimmed().toString();
            const qsizetype last = std::max(text.lastIndexOf(u' '), text.lastIndexOf(u'>'));
            subjects.push_back(subjectOf(text.mid(last + 1)));
        }
        const qsizetype close = allowedSheet.indexOf(u'}', open);
        from = close < 0 ? allowedSheet.size() : close + 1;
    }
    return subjects;
}

} // namespace zembrac
