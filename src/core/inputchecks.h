#pragma once

#include <QString>

#include <optional>

namespace zembrac {

struct InputTexts {
    QString account;  // t1
    QString address;  // t2
    QString option;   // t3
    QString interval; // t4
};

// What the account, address and option boxes show until they are filled in.
struct InputPlaceholders {
    QString account;
    QString address;
    QString option;
};

// The interval box takes whole and decimal seconds within these, both included.
inline constexpr int shortestIntervalSeconds = 1;
inline constexpr int longestIntervalSeconds = 30;

// The message of the first check the inputs fail, in the order account, address (filled
// in, then containing "http"), option, interval; nothing when all pass. A box that is
// empty or still shows its placeholder exactly is not filled in.
[[nodiscard]] std::optional<QString> firstInputProblem(const InputTexts& inputs,
                                                       const InputPlaceholders& placeholders);

} // namespace zembrac
