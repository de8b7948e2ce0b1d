/*
 * Supplies two fixed strings, one from a macro set at compile time.
 */
#include "buildsettings.h"

namespace zembrac {

QString contactAccount()
{
    return QStringLiteral(ZEMBRAC_CONTACT_ACCOUNT);
}

QString contactPicturePath()
{
    return QStringLiteral(":/zembrac/contact.png");
}

} // namespace zembrac
