/*
 * Judges one skin on a main window that is built but not shown, and reports the verdict in Chinese
 * and English. The file checks come first, then the window is built and the places of its
 * unskinned controls are noted. Only then is the skin attached and the window judged against those
 * places, so the noting cannot move below the attaching. Trouble with files goes to standard error
 * and the verdict to standard output.
 */
#include "skinchecker.h"

#include "console.h"

#include "app/program.h"
#include "core/randomsource.h"
#include "desktop/programfolder.h"
#include "files/skinpathtext.h"
#include "simulation/platformservices.h"
#include "skinloader/attachskin.h"
#include "time/realtimebase.h"
#include "widgets/messagebox.h"
#include "window/mainwindow.h"
#include "window/skincheck.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPixmap>

namespace zembrac {

namespace {

// Prints and returns in one step, so a caller can report a problem and end with its status in a
// single return.
CheckStatus cannotRead(const QString& chinese, const QString& english)
{
    // Both texts go in with one call: a file name that itself holds "%2" is then not taken for a
    // place to fill.
    printErrorLine(QStringLiteral("zembrac-skincheck: %1 (%2)").arg(chinese, english));
    return CheckStatus::CannotRead;
}

// Why a skin file cannot be judged; none for one that can.
std::optional<CheckStatus> unreadableSkin(const QFileInfo& skin)
{
    const QString name = skin.filePath();
    if (!skin.exists())
        return cannotRead(QStringLiteral("无法读取皮肤文件 %1：文件不存在").arg(name),
                          QStringLiteral("cannot read the skin file %1: no such file").arg(name));
    // Asked before the permission, because a folder can be readable and would pass that test.
    if (skin.isDir())
        return cannotRead(QStringLiteral("无法读取皮肤文件 %1：这是一个文件夹").arg(name),
                          QStringLiteral("cannot read the skin file %1: it is a folder").arg(name));
    if (!skin.isReadable())
        return cannotRead(QStringLiteral("无法读取皮肤文件 %1：没有读取权限").arg(name),
                          QStringLiteral("cannot read the skin file %1: no permission").arg(name));
    return std::nullopt;
}

CheckStatus pictureExists(const QString& path)
{
    return cannotRead(QStringLiteral("图片文件 %1 已存在，不会被覆盖").arg(path),
                      QStringLiteral("the picture %1 exists and is not overwritten").arg(path));
}

CheckStatus pictureUnwritable(const QString& path)
{
    return cannotRead(QStringLiteral("无法写入图片文件 %1").arg(path),
                      QStringLiteral("cannot write the picture %1").arg(path));
}

// Writes the picture as a new file; what went wrong, with its line, when it cannot.
std::optional<CheckStatus> writePicture(const QImage& picture, const QString& path)
{
    QFile file(path);
    // NewOnly makes the open fail on a file that exists, so nothing is overwritten even if it
    // appeared after the earlier check. Asking again afterwards only picks the message.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return file.exists() ? pictureExists(path) : pictureUnwritable(path);
    if (picture.save(&file, "PNG"))
        return std::nullopt;
    // A half-written picture left behind would make the next run refuse the same path as existing.
    file.remove();
    return pictureUnwritable(path);
}

} // namespace

CheckStatus checkSkin(const QString& skinPath, const std::optional<QString>& picturePath)
{
    const QFileInfo skin(skinPath);
    if (const std::optional<CheckStatus> status = unreadableSkin(skin))
        return *status;
    // Found before the skin is judged; writing it new catches one made meanwhile.
    if (picturePath && QFileInfo::exists(*picturePath))
        return pictureExists(*picturePath);

    // The window as the program builds it, without the program folder's own skin.
    installProgramLook();
    // These objects stand before the window so that they are destroyed after it.
    RealTimeBase time;
    QtMessageBox messages;
    MersenneRandom random;
    const PlatformServices services{.time = time,
                                    .messages = messages,
                                    .random = random,
                                    .programFolder = std::nullopt,
                                    .endProgram = [] {}};
    MainWindow window(services);

    // The skin read and judged as the program reads and judges abc.she.
    const ControlPlaces unskinned = placesOf(window, window.controls());
    const std::optional<QString> folder = programFolder();
    // Without a program folder the engine is not called and the skin counts as not taken. The
    // temporary path bytes live until the call has returned.
    const bool taken =
        folder && attachSkin(*folder, skinPathBytes(skin.absoluteFilePath()).constData(), "") != 0;
    // A skin that was not taken left nothing to judge, so no fault is looked for and `taken` alone
    // carries the refusal.
    const std::optional<FaultWords> fault =
        taken ? judgeSkin(window.forSkinCheck(), unskinned) : std::nullopt;

    const QString name = skin.fileName();
    if (!taken) {
        printLine(QStringLiteral("皮肤 %1 不会被采用：皮肤引擎不接受这个文件（原因见上一行）。")
                      .arg(name));
        printLine(QStringLiteral("zembrac-skincheck: the skin %1 would not be applied: the skin "
                                 "engine does not take it")
                      .arg(name));
    } else if (fault) {
        printLine(QStringLiteral("皮肤 %1 不会被采用：%2。").arg(name, fault->chinese));
        printLine(skinRefusedLine(name, *fault));
    } else {
        printLine(QStringLiteral("皮肤 %1 会被采用：每个文字在每种状态下都看得清。").arg(name));
        printLine(QStringLiteral("zembrac-skincheck: the skin %1 would be applied: every caption "
                                 "reads in every state")
                      .arg(name));
    }
    // The window as the skin draws it, refused or not, so its author can see why.
    if (picturePath) {
        // A picture that cannot be written replaces the verdict's exit status, though the verdict
        // has been printed by then.
        if (const std::optional<CheckStatus> failed =
                writePicture(window.grab().toImage(), *picturePath))
            return *failed;
        printLine(
            QStringLiteral("窗口的图片已写入 %1 (the picture is written to %1)").arg(*picturePath));
    }
    // Reads as (!taken || fault) ? Refused : Applied.
    return !taken || fault ? CheckStatus::Refused : CheckStatus::Applied;
}

} // namespace zembrac
