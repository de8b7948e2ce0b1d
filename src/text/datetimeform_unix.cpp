#include "datetimetext.h"

namespace zembrac {

// The window's texts are Simplified Chinese whatever the desktop's language, and so is
// its date form.
DateTimeForm systemDateTimeForm()
{
    return chineseDateTimeForm();
}

} // namespace zembrac
