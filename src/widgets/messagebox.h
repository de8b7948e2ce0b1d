#pragma once

#include <QString>
#include <QtGlobal>

#include <memory>

class QLabel;
class QMessageBox;
class QWidget;

namespace zembrac {

// A modal message with the error icon and one OK button; returns when it is closed.
class MessageBox {
public:
    virtual ~MessageBox() = default;
    virtual void showError(QWidget* parent, const QString& title, const QString& text) = 0;
};

// The error box as the program shows it, not yet shown: the program's own mark, its text in
// the window's font, and a 确定 button of a Windows message box's size.
[[nodiscard]] std::unique_ptr<QMessageBox> errorBox(QWidget* parent, const QString& title,
                                                    const QString& text);
// The box's text.
[[nodiscard]] QLabel* messageLabel(const QMessageBox& box);

class QtMessageBox final : public MessageBox {
public:
    QtMessageBox() = default;
    Q_DISABLE_COPY_MOVE(QtMessageBox)

    void showError(QWidget* parent, const QString& title, const QString& text) override;
};

} // namespace zembrac
