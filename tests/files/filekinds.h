#pragma once

#include <QString>

#include <memory>

namespace zembrac::test {

// Files of the kinds the program must refuse, made for a test. Each maker gives an empty
// text when it made the file, or why such a file cannot be made here, for QSKIP.

// A symbolic link at `link` to `target`.
[[nodiscard]] QString makeSymbolicLink(const QString& target, const QString& link);
// A second name for the file `existing`.
[[nodiscard]] QString makeHardLink(const QString& existing, const QString& second);
// Gives the file (or folder) to a user other than the one running the test.
[[nodiscard]] QString giveToAnotherUser(const QString& path);
// A device every system has, by a name a file is opened by.
[[nodiscard]] QString deviceName();

// A pipe with nobody writing into it, for as long as this lives: a FIFO in `folder`, or
// on Windows a named pipe (which has no name in a folder).
class Pipe final {
public:
    explicit Pipe(const QString& folder, const QString& name);
    ~Pipe();
    Q_DISABLE_COPY_MOVE(Pipe)

    // Empty when the pipe could not be made.
    [[nodiscard]] const QString& path() const { return m_path; }

private:
    QString m_path;
    void* m_handle = nullptr; // the server's end, where the system has one
};

} // namespace zembrac::test
