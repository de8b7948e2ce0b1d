#pragma once

#include <QDateTime>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace zembrac {

// What one tick of the progress bar does: the bar's new position, and the vote count when
// this tick counted the cycle's vote.
struct ProgressStep {
    qint16 progress = 0;
    std::optional<qint16> countedVotes;
};

// The run as the window holds it while it is open: nothing when the window loads, never
// stored anywhere. The widgets show what it returns.
class RunModel final {
public:
    RunModel() = default;
    Q_DISABLE_COPY_MOVE(RunModel)

    // A Start that passed its checks, at `now`: the clock counts from this instant, to the
    // second.
    void start(const QDateTime& now);
    // The clock's caption at `now`: the whole seconds since the latest Start, as h:m:s.
    [[nodiscard]] QString elapsedCaptionAt(const QDateTime& now) const;
    [[nodiscard]] const std::optional<QDateTime>& latestStart() const { return m_latestStart; }

    // A cycle sets the bar to its first position.
    [[nodiscard]] qint16 beginProgress();
    // One tick of the bar; the tick that reaches full progress counts the cycle's vote.
    [[nodiscard]] ProgressStep tickProgress();
    // 0 when the window loads, then the bar's position in the cycle under way, 1 to 100.
    [[nodiscard]] qint16 progress() const { return m_progress; }
    // Simulated votes since the window loaded; never reset.
    [[nodiscard]] qint16 voteCount() const { return m_voteCount; }

private:
    std::optional<QDateTime> m_latestStart;
    qint16 m_voteCount = 0;
    qint16 m_progress = 0;
};

} // namespace zembrac
