#pragma once

#include <QString>
#include <QtGlobal>

namespace zembrac {

// The window's run state: zero or empty when the window loads, never stored anywhere.
struct RunState {
    QString startTime;        // instant of the latest successful Start, as date-and-time text
    qint16 voteCount = 0;     // simulated votes since the window loaded; never reset
    qint16 progressCount = 0; // progress of the current cycle, 1 to 100
};

} // namespace zembrac
