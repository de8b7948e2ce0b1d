#include "buildsettings.h"

#include "core/buildfacts.h"

namespace zembrac {

QString contactAccount()
{
    return QString::fromUtf8(buildfacts::contactAccount);
}

QString contactPicturePath()
{
    return QStringLiteral(":/zembrac/contact.png");
}

} // namespace zembrac
