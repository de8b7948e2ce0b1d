#include "skinchecker.h"

#include "console.h"

#include "app/program.h"
#include "core/buildfacts.h"
#include "core/randomsource.h"
#include "desktop/programfolder.h"
#include "files/checkedfile.h"
#include "files/skinpathtext.h"
#include "simulation/platformservices.h"
#include "skinloader/attachskin.h"
#include "skinloader/skinengineloader.h"
#include "skinsheet/skinlimits.h"
#include "time/realtimebase.h"
#include "widgets/messagebox.h"
#include "window/mainwindow.h"
#include "window/skincheck.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPixmap>

#include <limits>

namespace zembrac {

namespace {

// The engine's one entry, as the program looks it up.
constexpr auto engineEntry = "SkinH_AttachEx";

// A path as the user's system writes it: with backslashes on Windows.
QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

CheckStatus notJudged(const QString& chinese, const QString& english)
{
    printErrorLine(QStringLiteral("zembrac-skincheck: %1 (%2)").arg(chinese, english));
    return CheckStatus::NotJudged;
}

CheckStatus unreadableSkin(const QString& path, const QString& chinese, const QString& english)
{
    return notJudged(QStringLiteral("无法读取皮肤文件 %1：%2").arg(shown(path), chinese),
                     QStringLiteral("cannot read the skin file %1: %2").arg(shown(path), english));
}

// The skin file opened as the engine opens it, without blocking, for what the engine can
// read at all; its size is the engine's to judge.
class SkinFile {
public:
    explicit SkinFile(const QString& path)
        : m_file(path, std::numeric_limits<qint64>::max())
    {
    }

    // Why the engine could not read it, with its line; none when it can.
    [[nodiscard]] std::optional<CheckStatus> fault(const QFileInfo& skin) const
    {
        const QString path = skin.filePath();
        if (m_file.isOpen())
            return std::nullopt;
        // Windows opens no folder as a file, so a folder is told by its name first.
        if (skin.isDir())
            return unreadableSkin(path, QStringLiteral("这是一个文件夹"),
                                  QStringLiteral("it is a folder"));
        if (m_file.refusal() == CheckedFile::Refusal::NotRegular)
            return unreadableSkin(path, QStringLiteral("这不是普通文件，而是管道、设备之类"),
                                  QStringLiteral("it is no regular file but a pipe, a device or "
                                                 "the like"));
        if (skin.isSymLink() && !skin.exists())
            return unreadableSkin(path, QStringLiteral("这是一个指向不存在文件的链接"),
                                  QStringLiteral("it is a link to no file"));
        if (!skin.exists())
            return unreadableSkin(path, QStringLiteral("文件不存在"),
                                  QStringLiteral("no such file"));
        return unreadableSkin(path, QStringLiteral("没有读取权限，或无法打开"),
                              QStringLiteral("no permission, or it cannot be opened"));
    }

    // Whether the file at `path` is still this one, unchanged.
    [[nodiscard]] bool sameAs(const QString& path) const
    {
        const CheckedFile again(path, std::numeric_limits<qint64>::max());
        return again.isOpen() && again.identity() == m_file.identity();
    }

private:
    CheckedFile m_file;
};

// Why there is no skin engine to judge with, with its line; none when the folder has one
// the program would load. The loader names an engine it refuses in a line of its own.
std::optional<CheckStatus> engineFault(const std::optional<QString>& folder)
{
    if (!folder)
        return notJudged(QStringLiteral("无法确定程序所在的文件夹，找不到皮肤引擎"),
                         QStringLiteral("the program folder cannot be named, so there is no "
                                        "skin engine to judge with"));
    const QString name = QString::fromUtf8(buildfacts::skinEngineFile);
    const QString engine = *folder + QLatin1Char('/') + name;
    if (!QFileInfo(engine).exists() && !QFileInfo(engine).isSymLink())
        return notJudged(
            QStringLiteral("程序文件夹 %1 里没有皮肤引擎 %2，无法检查皮肤")
                .arg(shown(*folder), name),
            QStringLiteral("there is no skin engine %1 in the program folder %2 to judge with")
                .arg(name, shown(*folder)));
    const CheckedFile file(engine, largestSkinEngineBytes, CheckedFile::Trust::FolderOwn);
    if (file.refusal() == CheckedFile::Refusal::Missing)
        return notJudged(QStringLiteral("皮肤引擎 %1 无法打开").arg(shown(engine)),
                         QStringLiteral("the skin engine %1 cannot be opened").arg(shown(engine)));
    if (!loadSkinEngineEntry(engine, engineEntry))
        return notJudged(
            QStringLiteral("皮肤引擎 %1 无法使用，原因见上一行").arg(name),
            QStringLiteral("the skin engine %1 cannot be used: see the line above").arg(name));
    return std::nullopt;
}

CheckStatus pictureExists(const QString& path)
{
    return notJudged(
        QStringLiteral("图片文件 %1 已存在，不会被覆盖").arg(shown(path)),
        QStringLiteral("the picture %1 exists and is not overwritten").arg(shown(path)));
}

CheckStatus pictureUnwritable(const QString& path)
{
    return notJudged(QStringLiteral("无法写入图片文件 %1").arg(shown(path)),
                     QStringLiteral("cannot write the picture %1").arg(shown(path)));
}

// The picture's file, made new before the skin is judged, so that a path it cannot be
// written to ends the check before any verdict; removed again unless the picture is
// written into it.
class NewPicture final {
public:
    explicit NewPicture(const QString& path)
        : m_file(path)
    {
        m_made = m_file.open(QIODevice::WriteOnly | QIODevice::NewOnly);
    }
    ~NewPicture()
    {
        if (m_made && !m_written)
            m_file.remove();
    }
    Q_DISABLE_COPY_MOVE(NewPicture)

    // Why the file could not be made, with its line; none when it was.
    [[nodiscard]] std::optional<CheckStatus> fault() const
    {
        if (m_made)
            return std::nullopt;
        // A name that stands already, a link to nowhere included, is never written over.
        const QFileInfo there(m_file.fileName());
        return there.exists() || there.isSymLink() ? pictureExists(m_file.fileName())
                                                   : pictureUnwritable(m_file.fileName());
    }
    [[nodiscard]] bool write(const QImage& picture)
    {
        m_written = picture.save(&m_file, "PNG") && m_file.flush();
        return m_written;
    }

private:
    QFile m_file;
    bool m_made = false;
    bool m_written = false;
};

} // namespace

CheckStatus checkSkin(const QString& skinPath, const std::optional<QString>& picturePath)
{
    const QFileInfo skin(skinPath);
    const SkinFile skinFile(skin.absoluteFilePath());
    if (const std::optional<CheckStatus> status = skinFile.fault(skin))
        return *status;
    const std::optional<QString> folder = programFolder();
    if (const std::optional<CheckStatus> status = engineFault(folder))
        return *status;
    std::optional<NewPicture> picture;
    if (picturePath) {
        picture.emplace(*picturePath);
        if (const std::optional<CheckStatus> status = picture->fault())
            return *status;
    }

    // The window as the program builds it, without the program folder's own skin.
    installProgramLook();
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
    if (attachSkin(*folder, skinPathBytes(skin.absoluteFilePath()).constData(), "") == 0) {
        // The engine names the two reasons it refuses a file it can read (too large, or
        // memory ran out) in a line of its own; a file changed since it was opened here,
        // or one that reads other than its size says (as files under /proc do), it
        // refuses silently.
        const QString name = shown(skin.filePath());
        if (!skinFile.sameAs(skin.absoluteFilePath()))
            return notJudged(
                QStringLiteral("皮肤文件 %1 在检查过程中被换掉或改动了，请再检查一次").arg(name),
                QStringLiteral("the skin file %1 changed while it was being judged; check it "
                               "again")
                    .arg(name));
        if (skin.size() <= largestSkinBytes)
            return notJudged(
                QStringLiteral("皮肤引擎无法完整读入皮肤文件 %1：读到的内容和文件的大小不符")
                    .arg(name),
                QStringLiteral("the skin engine cannot read the skin file %1 whole: what it "
                               "reads does not match the file's size")
                    .arg(name));
        return notJudged(QStringLiteral("皮肤引擎没有读入皮肤文件 %1，原因见上一行").arg(name),
                         QStringLiteral("the skin engine did not read the skin file %1: see the "
                                        "line above")
                             .arg(name));
    }
    const std::optional<FaultWords> fault = judgeSkin(window.forSkinCheck(), unskinned);

    const QString name = skin.fileName();
    if (fault) {
        printLine(QStringLiteral("皮肤 %1 不会被采用：%2。").arg(name, fault->chinese));
        printLine(skinRefusedLine(name, *fault));
    } else {
        printLine(QStringLiteral("皮肤 %1 会被采用：每个文字在每种状态下都看得清。").arg(name));
        printLine(QStringLiteral("zembrac-skincheck: the skin %1 would be applied: every caption "
                                 "reads in every state")
                      .arg(name));
    }
    // The window as the skin draws it, refused or not, so its author can see why.
    if (picture) {
        if (!picture->write(window.grab().toImage()))
            return pictureUnwritable(*picturePath);
        printLine(QStringLiteral("窗口的图片已写入 %1 (the picture is written to %1)")
                      .arg(shown(*picturePath)));
    }
    return fault ? CheckStatus::Refused : CheckStatus::Applied;
}

bool asksForUsage(const QString& argument)
{
    return argument == QLatin1String("-h") || argument == QLatin1String("--help") ||
           argument == QLatin1String("/?");
}

QString usageLine()
{
    return QStringLiteral("zembrac-skincheck: 用法：zembrac-skincheck 皮肤文件 [图片.png]，"
                          "说明见 zembrac-skincheck -h (usage: zembrac-skincheck SKIN "
                          "[PICTURE.png]; zembrac-skincheck -h says more)");
}

QString usageText()
{
    return QStringLiteral(
        "用法：zembrac-skincheck 皮肤文件 [图片.png]\n"
        "\n"
        "按 Zembrac 检查 abc.she 的方式检查皮肤文件，说明程序会不会采用它。不会采用时，\n"
        "说明是哪个控件（名字和它上面的文字，例如 Command3（退 出））在哪种状态下看不清、\n"
        "显示不全或被挡住，下一行是程序自己的英文说明。给出图片文件名时，再把按皮肤画出的\n"
        "窗口存成这张新的 PNG 图片；已有的文件不会被覆盖。\n"
        "\n"
        "结果：0 表示会被采用，1 表示不会被采用，2 表示无法检查（皮肤文件无法读取、没有\n"
        "皮肤引擎，或图片无法写入），原因写在标准错误输出里。\n"
        "\n"
        "Usage: zembrac-skincheck SKIN [PICTURE.png]\n"
        "\n"
        "Judges a skin file as Zembrac judges its abc.she and says whether the program\n"
        "would apply it. When it would not, it says which control (by its name and its\n"
        "caption, such as Command3 (退 出)) does not read, is cut off or is covered, and in\n"
        "which state, in Chinese and then in the program's own English line. With a picture\n"
        "path it also writes the window as the skin draws it to that new PNG file; an\n"
        "existing file is never overwritten.\n"
        "\n"
        "Exit status: 0 the skin would be applied, 1 it would be refused, 2 it cannot be\n"
        "judged (a skin file that cannot be read, no skin engine, or a picture that cannot\n"
        "be written), with the reason on standard error.");
}

} // namespace zembrac
