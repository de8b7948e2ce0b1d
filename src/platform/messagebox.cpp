/*
 * Shows a critical message box with one OK button and returns only once it is closed.
 */
#include "messagebox.h"

#include <QMessageBox>

namespace zembrac {

void QtMessageBox::showError(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("messageBox"));
    box.exec();
}

} // namespace zembrac
