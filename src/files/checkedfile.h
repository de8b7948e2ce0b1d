#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace zembrac {

// A file from outside the program (a skin, a picture, the skin engine), opened once
// without blocking and checked on that very handle: a regular file of at most
// largestBytes, or nothing. A pipe, a device or a folder is refused before a byte is read,
// and a file swapped for another between a check and a read cannot slip through, since
// the path is opened once and never looked up again. While it is open, nobody else writes
// it where the system allows that to be forbidden (Windows).
//
// A file to be trusted as its folder's own (Trust::FolderOwn, the skin engine, whose code
// runs) must also be that file alone: not a symbolic link, not a file with a second name
// (a hard link, which may be a library anywhere else on the disk), and where files have
// owners the program can compare (every system but Windows), owned by the owner of the
// folder it is named in, as the files a package or an installer puts there are.
class CheckedFile final {
public:
    enum class Trust { Any, FolderOwn };
    enum class Refusal { None, Missing, Link, ManyLinks, ForeignOwner, NotRegular, TooLarge };

    CheckedFile(const QString& path, qint64 largestBytes, Trust trust = Trust::Any);
    ~CheckedFile();
    Q_DISABLE_COPY_MOVE(CheckedFile)

    [[nodiscard]] bool isOpen() const { return m_refusal == Refusal::None; }
    [[nodiscard]] Refusal refusal() const { return m_refusal; }
    // Tells this file apart from any other, and from itself once changed: its device, its
    // number there, its size and its times of last change, read from the open handle.
    [[nodiscard]] const QByteArray& identity() const { return m_identity; }
    // The whole content; nothing when a read fails or the file grew while being read.
    [[nodiscard]] std::optional<QByteArray> readAll();
    // The descriptor (or Windows handle) itself, for a loader that takes an open file.
    [[nodiscard]] qintptr nativeHandle() const { return m_handle; }

private:
    // Reads up to `wanted` bytes at the current position; -1 on failure, 0 at the end.
    [[nodiscard]] qint64 readSome(char* into, qint64 wanted);

    qintptr m_handle = -1;
    qint64 m_size = 0;
    Refusal m_refusal = Refusal::Missing;
    QByteArray m_identity;
};

// The whole content of a checked file (see CheckedFile). `tooLarge`, when given, tells
// whether a regular file was refused for its size alone.
[[nodiscard]] std::optional<QByteArray> readCheckedFile(const QString& path, qint64 largestBytes,
                                                        bool* tooLarge = nullptr);

} // namespace zembrac
