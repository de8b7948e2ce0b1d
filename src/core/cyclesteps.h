#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>
#include <vector>

namespace zembrac {

// What the vote cycle decides at each of its steps, as values: the simulation carries them
// out on the window's controls.

// The wait timer's interval for the text of the interval box: seconds × 1000 to the
// nearest millisecond (halves to even), kept within what a timer takes, 1 ms to
// INT_MAX ms, so every wait ends and no interval fails to set.
[[nodiscard]] int waitIntervalMs(const QString& intervalText);

// The status line's colours by name; the window gives each its shade.
enum class StatusColour { Green, Blue, Red };

struct StatusLine {
    StatusColour colour = StatusColour::Green;
    QString caption;
};

// The line a cycle shows as it begins: the page loading, until three votes are counted.
[[nodiscard]] std::optional<StatusLine> loadingStatus(qint16 voteCount);
// Then, at exactly three votes, the line that asks the user to contact the account.
[[nodiscard]] std::optional<StatusLine> contactStatus(qint16 voteCount, const QString& account);
// After the first wait: connecting to the account, until three votes are counted.
[[nodiscard]] std::optional<StatusLine> connectingStatus(qint16 voteCount);
// The line Stop writes; it keeps the colour of the line before it.
[[nodiscard]] QString pausedCaption();
// At a Start that finds Stop's line, the line a cycle shows as it begins at this count: the
// page loading, or from three votes on the line asking the user to contact the account.
// Once more than three votes are counted no cycle writes the status line again, and a
// Start past the nesting limit runs no cycle, so the run puts it back itself.
[[nodiscard]] StatusLine resumedStatus(qint16 voteCount, const QString& account);
// Every line above, once each.
[[nodiscard]] std::vector<StatusLine> everyStatusLine(const QString& account);

// The progress bar's count as a cycle begins, and the count at which its vote is counted.
inline constexpr qint16 firstProgress = 1;
inline constexpr qint16 fullProgress = 100;
// The vote count after one more vote: it holds at its largest value rather than wrapping
// to a negative count.
[[nodiscard]] qint16 countedVote(qint16 voteCount);

} // namespace zembrac
