// zembrac-skincheck SKIN [PICTURE.png]: judges a skin as the program judges its abc.she,
// says in Simplified Chinese and in English whether the program would apply it and why
// not, and with a picture path writes the window as the skin draws it. Sends nothing and
// writes nothing else. Exits 0 when the skin would be applied, 1 when it would be
// refused, 2 when it cannot be judged (no skin file it can read, no skin engine, no
// picture to write). -h, --help or /? prints its usage.

#include "arguments.h"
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

// The checker's output is its verdict: Qt's own notes (a DPI awareness Wine does not
// grant, a window's frame the platform cannot scale, a window it cannot make where no
// screen is) would only stand in its way, from the moment the application object is
// made. What ends the checker still shows.
void quietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtFatalMsg)
        qt_message_output(type, context, message);
}

} // namespace

int main(int argc, char* argv[])
{
    qInstallMessageHandler(quietHandler);
    const QStringList arguments = zembrac::checkerArguments(argc, argv);
    if (!arguments.isEmpty() && zembrac::asksForUsage(arguments.front())) {
        zembrac::printLine(zembrac::usageText());
        return static_cast<int>(zembrac::CheckStatus::Applied);
    }
    if (arguments.isEmpty() || arguments.size() > 2) {
        zembrac::printErrorLine(zembrac::usageLine());
        return static_cast<int>(zembrac::CheckStatus::NotJudged);
    }
    zembrac::chooseDrawingPlatform();
    // Qt is handed none of the checker's arguments: a skin named -reverse is a skin.
    // Without a window system to draw on, nothing is judged.
    const std::unique_ptr<QApplication> app =
        zembrac::makeApplication(argc, argv, static_cast<int>(zembrac::CheckStatus::NotJudged));
    const std::optional<QString> picture =
        arguments.size() == 2 ? std::optional(arguments.at(1)) : std::nullopt;
    return static_cast<int>(zembrac::checkSkin(arguments.at(0), picture));
}
