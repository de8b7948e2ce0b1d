/*
 * Stateless decisions for the vote cycle: one shared threshold picks the status line, and an empty
 * optional means the line stays as it is.
 */
#include "cyclesteps.h"

#include "text/numbers.h"

#include <algorithm>
#include <climits>
#include <limits>

namespace zembrac {

namespace {

constexpr qint16 votesBeforeContact = 3;

} // namespace

int waitIntervalMs(const QString& intervalText)
{
    // Clamped while still a double, because casting a value beyond int's range is undefined: "2.5"
    // gives 2500, "0" gives 1.
    const double ms = roundHalfEven(leadingNumber(intervalText) * 1000.0);
    return static_cast<int>(std::clamp(ms, 1.0, static_cast<double>(INT_MAX)));
}

std::optional<StatusLine> loadingStatus(qint16 voteCount)
{
    if (voteCount >= votesBeforeContact)
        return std::nullopt;
    return StatusLine{StatusColour::Green, QStringLiteral("正在加载活动页面...")};
}

std::optional<StatusLine> contactStatus(qint16 voteCount, const QString& account)
{
    if (voteCount != votesBeforeContact)
        return std::nullopt;
    return StatusLine{StatusColour::Red,
                      QStringLiteral("投票设置有误或软件不适用，请联系QQ:") + account};
}

std::optional<StatusLine> connectingStatus(qint16 voteCount)
{
    if (voteCount >= votesBeforeContact)
        return std::nullopt;
    return StatusLine{StatusColour::Blue, QStringLiteral("正在连接公众号...")};
}

QString pausedCaption()
{
    return QStringLiteral("暂停中...");
}

StatusLine resumedStatus(qint16 voteCount, const QString& account)
{
    if (std::optional<StatusLine> loading = loadingStatus(voteCount))
        return *loading;
    // Reached from three votes on. The constant stands in for voteCount because contactStatus(7,
    // account) would be empty and must not be dereferenced.
    return *contactStatus(votesBeforeContact, account);
}

std::vector<StatusLine> everyStatusLine(const QString& account)
{
    // Both counts are ones for which the optionals are filled: 0 is below the threshold, and the
    // contact line needs it exactly.
    return {*loadingStatus(0), *contactStatus(votesBeforeContact, account), *connectingStatus(0)};
}

qint16 countedVote(qint16 voteCount)
{
    return voteCount < std::numeric_limits<qint16>::max() ? static_cast<qint16>(voteCount + 1)
                                                          : voteCount;
}

} // namespace zembrac
