/*
 * Turns a status colour into a full-strength RGB shade; Red shares the final return with values
 * the switch does not name.
 */
#include "statusshade.h"

namespace zembrac {

QColor statusShade(StatusColour colour)
{
    switch (colour) {
    case StatusColour::Green:
        return {0, 255, 0};
    case StatusColour::Blue:
        return {0, 0, 255};
    case StatusColour::Red:
        break;
    }
    return {255, 0, 0};
}

} // namespace zembrac
