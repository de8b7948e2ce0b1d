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

// Whether a box is shown to a person, announced as an error (on Windows, with the error
// sound), or only drawn offscreen. The two draw alike; a drawn box skips the style's own
// error mark, which a desktop's icon theme can take long to find and ours replaces.
enum class BoxUse { Shown, DrawnOnly };

// The error box as the program shows it, not yet shown: the program's own mark, its text in
// the window's font, and one 确定 button of a Windows message box's size, its default
// button.
[[nodiscard]] std::unique_ptr<QMessageBox>
errorBox(QWidget* parent, const QString& title, const QString& text, BoxUse use = BoxUse::Shown);
// The box's text.
[[nodiscard]] QLabel* messageLabel(const QMessageBox& box);

class QtMessageBox final : public MessageBox {
public:
    QtMessageBox() = default;
    Q_DISABLE_COPY_MOVE(QtMessageBox)

    void showError(QWidget* parent, const QString& title, const QString& text) override;
};

} // namespace zembrac
