#include "checkedfile.h"

namespace zembrac {

std::optional<QByteArray> CheckedFile::readAll()
{
    if (!isOpen())
        return std::nullopt;
    // One byte more than the file holds: a file that grows while it is read is refused.
    QByteArray content(static_cast<qsizetype>(m_size) + 1, Qt::Uninitialized);
    qsizetype filled = 0;
    while (filled < content.size()) {
        const qint64 got = readSome(content.data() + filled, content.size() - filled);
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            break;
        filled += got;
    }
    if (filled == content.size())
        return std::nullopt;
    content.truncate(filled);
    return content;
}

std::optional<QByteArray> readCheckedFile(const QString& path, qint64 largestBytes, bool* tooLarge)
{
    CheckedFile file(path, largestBytes);
    if (tooLarge)
        *tooLarge = file.refusal() == CheckedFile::Refusal::TooLarge;
    return file.readAll();
}

} // namespace zembrac
