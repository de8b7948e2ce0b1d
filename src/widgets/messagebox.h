#pragma once

#include <QString>
#include <QtGlobal>

class QWidget;

namespace zembrac {

// A modal message with the error icon and one OK button; returns when it is closed.
class MessageBox {
public:
    virtual ~MessageBox() = default;
    virtual void showError(QWidget* parent, const QString& title, const QString& text) = 0;
};

class QtMessageBox final : public MessageBox {
public:
    QtMessageBox() = default;
    Q_DISABLE_COPY_MOVE(QtMessageBox)

    void showError(QWidget* parent, const QString& title, const QString& text) override;
};

} // namespace zembrac
