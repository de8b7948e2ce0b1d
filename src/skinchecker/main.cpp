// zembrac-skincheck SKIN [PICTURE.png]: judges a skin as the program judges its abc.she,
// says in Simplified Chinese and in English whether the program would apply it and why
// not, and with a picture path writes the window as the skin draws it. Sends nothing and
// writes nothing else. Exits 0 when the skin would be applied, 1 when it would be
// refused, 2 when there is no skin file to judge or no picture to write.

#include "console.h"
#include "drawingplatform.h"
#include "skinchecker.h"

#include "app/program.h"

#include <QApplication>
#include <QStringList>
#include <QtGlobal>

#include <memory>
#include <optional>

namespace {

// The checker's output is its verdict: Qt's own notes on what its platform cannot do (a
// window's frame it cannot scale, a window it cannot make where no screen is) would only
// stand in its way. What ends the checker still shows.
void quietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtFatalMsg)
        qt_message_output(type, context, message);
}

} // namespace

int main(int argc, char* argv[])
{
    zembrac::chooseDrawingPlatform();
    const std::unique_ptr<QApplication> app = zembrac::makeApplication(argc, argv);
    qInstallMessageHandler(quietHandler);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 2 || arguments.size() > 3) {
        zembrac::printErrorLine(QStringLiteral(
            "用法：zembrac-skincheck 皮肤文件 [图片.png] (usage: zembrac-skincheck SKIN "
            "[PICTURE.png])"));
        return static_cast<int>(zembrac::CheckStatus::CannotRead);
    }
    const std::optional<QString> picture =
        arguments.size() == 3 ? std::optional(arguments.at(2)) : std::nullopt;
    return static_cast<int>(zembrac::checkSkin(arguments.at(1), picture));
}
