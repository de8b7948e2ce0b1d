#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace zembrac::test {

// What the process writes to its standard error while this lives: descriptor 2 is sent
// to a file of the test's own, and put back as it was at the end. Nothing is flushed for
// the program, so a line it left in a buffer is not found.
class StandardError final {
public:
    StandardError();
    ~StandardError();
    Q_DISABLE_COPY_MOVE(StandardError)

    // False when the descriptor could not be sent to the file.
    [[nodiscard]] bool isCapturing() const { return m_saved >= 0; }
    // Every byte written so far, as written.
    [[nodiscard]] QByteArray written() const;

private:
    QTemporaryDir m_folder;
    QString m_path;
    int m_saved = -1;
};

} // namespace zembrac::test
