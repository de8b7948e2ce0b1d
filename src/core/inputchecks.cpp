/*
 * Checks the input texts in a fixed order and returns the message of the first failure. The
 * address is tested for being filled in before its content, so an untouched box gets its own
 * message.
 */
#include "inputchecks.h"

#include "text/numbers.h"

namespace zembrac {

namespace {

// Comparison is exact: a placeholder with a blank added is a filled-in text.
bool notFilledIn(const QString& text, const QString& placeholder)
{
    return text.isEmpty() || text == placeholder;
}

bool intervalInRange(const QString& text)
{
    // Refused before parsing, so the outcome does not depend on what leadingNumber makes of an
    // empty text.
    if (text.isEmpty())
        return false;
    const double seconds = leadingNumber(text);
    // Infinity fails too.
    return seconds >= shortestIntervalSeconds && seconds <= longestIntervalSeconds;
}

} // namespace

std::optional<QString> firstInputProblem(const InputTexts& inputs,
                                         const InputPlaceholders& placeholders)
{
    if (notFilledIn(inputs.account, placeholders.account))
        return QStringLiteral("请先填写公众号");
    if (notFilledIn(inputs.address, placeholders.address))
        return QStringLiteral("请先填写活动网址");
    if (!inputs.address.contains(QLatin1String("http"), Qt::CaseSensitive))
        return QStringLiteral("活动网址以http开头");
    if (notFilledIn(inputs.option, placeholders.option))
        return QStringLiteral("请先填写投票对象名称");
    // The limits come from the constants the check uses, so the message reads 1～30 and follows
    // them if they change.
    if (!intervalInRange(inputs.interval))
        return QStringLiteral("投票间隔为%1～%2数字")
            .arg(shortestIntervalSeconds)
            .arg(longestIntervalSeconds);
    return std::nullopt;
}

} // namespace zembrac
