/*
 * Converts the wait flag to and from its tag text, both directions sharing the same two constants.
 */
#include "waitflag.h"

namespace zembrac {

namespace {

const QLatin1String pendingText("P");
const QLatin1String overText("R");

} // namespace

QString waitFlagText(WaitFlag flag)
{
    switch (flag) {
    case WaitFlag::Pending:
        return pendingText;
    case WaitFlag::Over:
        return overText;
    // Unset leaves the switch for the empty text, which waitFlagOf turns back into Unset.
    case WaitFlag::Unset:
        break;
    }
    return {};
}

WaitFlag waitFlagOf(const QString& tag)
{
    if (tag == pendingText)
        return WaitFlag::Pending;
    if (tag == overText)
        return WaitFlag::Over;
    return WaitFlag::Unset;
}

} // namespace zembrac
