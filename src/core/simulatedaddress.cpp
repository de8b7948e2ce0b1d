/*
 * Builds a dotted address from random draws, one draw for each number.
 */
#include "simulatedaddress.h"

#include "core/randomsource.h"
#include "text/numbers.h"

#include <QStringList>

namespace zembrac {

int addressNumber(float draw)
{
    // A draw of 0.5 gives 127.5, a tie that goes to the even 128.
    const float product = draw * 255.0f;
    return static_cast<int>(roundHalfEven(product));
}

QString drawSimulatedAddress(RandomSource& random)
{
    QStringList numbers;
    for (int i = 0; i < 4; ++i)
        numbers << decimalText(addressNumber(random.next()));
    return numbers.join(u'.');
}

} // namespace zembrac
