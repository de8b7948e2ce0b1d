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

// The message of the first check the inputs fail, in the order account, address (filled
// in, then containing "http"), option, interval; nothing when all pass.
[[nodiscard]] std::optional<QString> firstInputProblem(const InputTexts& inputs);

} // namespace zembrac
