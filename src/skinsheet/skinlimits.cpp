#include "skinlimits.h"

#include "skinsubjects.h"

#include <QStringList>

namespace zembrac {

namespace {

// Qt matches a type selector against every class a widget is made from: a push button is
// also a QAbstractButton, a QWidget and a QObject. Any object name may be a button's (the
// message box's button has one of Qt's own), so a #name narrows nothing here.
bool mayBeAButtonClass(const QString& name)
{
    return name.isEmpty() || name == QLatin1String("*") || name == QLatin1String("QObject") ||
           name == QLatin1String("QWidget") || name == QLatin1String("QAbstractButton") ||
           name == QLatin1String("QPushButton");
}

bool mayBeAButton(const SkinSubject& subject)
{
    if (!subject.part.isEmpty() || !mayBeAButtonClass(subject.type))
        return false;
    for (const QString& name : subject.classes) {
        if (!mayBeAButtonClass(name))
            return false;
    }
    return true;
}

bool startsWithAny(const QString& property, std::initializer_list<const char*> prefixes)
{
    for (const char* prefix : prefixes) {
        if (property.startsWith(QLatin1String(prefix)))
            return true;
    }
    return false;
}

PropertyLimit within(double smallest, double largest)
{
    return {.allowed = true, .capped = true, .smallestPx = smallest, .largestPx = largest};
}

PropertyLimit limitBySize(const QString& property, const RuleTarget& target)
{
    static const QStringList sizes{
        QStringLiteral("width"),      QStringLiteral("height"),    QStringLiteral("min-width"),
        QStringLiteral("min-height"), QStringLiteral("max-width"), QStringLiteral("max-height"),
        QStringLiteral("left"),       QStringLiteral("top"),       QStringLiteral("right"),
        QStringLiteral("bottom"),     QStringLiteral("position")};
    if (target.mayReachATitle &&
        (sizes.contains(property) || property == QLatin1String("subcontrol-position"))) {
        // A frame's title keeps its place at the top of the frame: only a nudge along it.
        if (property != QLatin1String("left"))
            return {};
        return within(0, largestMargin);
    }
    if (sizes.contains(property)) {
        if (!target.partsOnly)
            return {};
        return within(-largestPartSize, largestPartSize);
    }
    if (property.startsWith(QLatin1String("margin"))) {
        if (!target.partsOnly && !target.groupBoxesOnly)
            return {};
        return within(-largestMargin, largestMargin);
    }
    if (property.startsWith(QLatin1String("padding")))
        return within(0, largestPadding);
    if (property == QLatin1String("spacing"))
        return within(0, largestSpacing);
    if (property == QLatin1String("font-size"))
        return within(smallestFont, largestFont);
    if (property == QLatin1String("font")) {
        PropertyLimit font = within(smallestFont, largestFont);
        font.unitlessFree = true;
        return font;
    }
    if (property == QLatin1String("outline-offset") ||
        (startsWithAny(property, {"border", "outline"}) &&
         !property.endsWith(QLatin1String("radius"))))
        return within(0, largestBorder);
    return {.allowed = true};
}

} // namespace

RuleTarget targetOf(const QString& selectors)
{
    RuleTarget target;
    for (const QString& selector : selectors.split(QLatin1String(", "))) {
        const SkinSubject subject = subjectOf(selector);
        target.partsOnly = target.partsOnly && !subject.part.isEmpty();
        target.groupBoxesOnly = target.groupBoxesOnly && subject.type == QLatin1String("QGroupBox");
        target.mayReachAButton = target.mayReachAButton || mayBeAButton(subject);
        target.mayReachATitle =
            target.mayReachATitle ||
            subject.part.compare(QLatin1String("title"), Qt::CaseInsensitive) == 0;
    }
    return target;
}

PropertyLimit limitOf(const QString& property, const RuleTarget& target)
{
    PropertyLimit limit = limitBySize(property, target);
    // Of any property: a see-through keyword has no place beside a colour either.
    limit.opaqueOnly = limit.allowed && target.mayReachAButton;
    return limit;
}

} // namespace zembrac
