#include "runmodel.h"

#include "cyclesteps.h"
#include "elapsedclock.h"

namespace zembrac {

void RunModel::start(const QDateTime& now)
{
    // To the second, as the clock shows it: a Start at 10.7 s shows 0:0:1 at 11.0 s.
    m_latestStart = QDateTime::fromSecsSinceEpoch(now.toSecsSinceEpoch());
}

QString RunModel::elapsedCaptionAt(const QDateTime& now) const
{
    // The clock runs only after a Start; before one it counts from now.
    const qint64 seconds = m_latestStart ? m_latestStart->secsTo(now) : 0;
    return elapsedCaption(seconds);
}

qint16 RunModel::beginProgress()
{
    m_progress = firstProgress;
    return m_progress;
}

ProgressStep RunModel::tickProgress()
{
    m_progress = static_cast<qint16>(m_progress + 1);
    if (m_progress != fullProgress)
        return {.progress = m_progress, .countedVotes = std::nullopt};
    m_voteCount = countedVote(m_voteCount);
    return {.progress = m_progress, .countedVotes = m_voteCount};
}

} // namespace zembrac
