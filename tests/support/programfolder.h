#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace zembrac::test {

// A program folder of a test's own: a copy of the build's skin engine, and whatever skin
// the test writes there, so a window built on it judges that skin alone.
class TestProgramFolder final {
public:
    TestProgramFolder();
    Q_DISABLE_COPY_MOVE(TestProgramFolder)

    [[nodiscard]] QString path() const { return m_folder.path(); }
    // Writes the folder's skin file as the program names its skin; false when it cannot.
    [[nodiscard]] bool writeSkin(const QByteArray& sheet) const;

private:
    QTemporaryDir m_folder;
};

} // namespace zembrac::test
