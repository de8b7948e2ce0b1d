#include "checkedfile.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zembrac {

namespace {

// Closes the descriptor on every way out.
class Descriptor final {
public:
    explicit Descriptor(int fd)
        : m_fd(fd)
    {
    }
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Q_DISABLE_COPY_MOVE(Descriptor)
    int get() const { return m_fd; }

private:
    int m_fd = -1;
};

} // namespace

std::optional<QByteArray> readCheckedFile(const QString& path, qint64 largestBytes, bool* tooLarge)
{
    // O_NONBLOCK: opening a FIFO with no writer would otherwise wait for one for ever.
    const Descriptor fd(
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0)
        return std::nullopt;
    struct stat status {};
    if (::fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    if (status.st_size > largestBytes) {
        if (tooLarge)
            *tooLarge = true;
        return std::nullopt;
    }
    // One byte more than the file holds: a file that grows while it is read is refused.
    QByteArray content(static_cast<qsizetype>(status.st_size) + 1, Qt::Uninitialized);
    qsizetype filled = 0;
    while (filled < content.size()) {
        const ssize_t got =
            ::read(fd.get(), content.data() + filled, static_cast<size_t>(content.size() - filled));
        if (got == 0)
            break;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return std::nullopt;
        }
        filled += got;
    }
    if (filled == content.size())
        return std::nullopt;
    content.truncate(filled);
    return content;
}

} // namespace zembrac
