#pragma once

namespace zembrac {

// Qt's own texts (the message box's buttons, the text boxes' context menu) in Simplified
// Chinese, like the rest of the window, whatever the system's language. Without Qt's
// translation files they stay in English. Needs a QCoreApplication.
void installQtChineseTranslation();

} // namespace zembrac
