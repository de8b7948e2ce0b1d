#include "skinengineloader.h"

#include <QByteArray>
#include <QFile>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zembrac {

void* loadSkinEngineEntry(const QString& enginePath, const char* entryName)
{
    const int fd = ::open(QFile::encodeName(enginePath).constData(),
                          O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return nullptr;
    struct stat status {};
    void* engine = nullptr;
    // The loader is handed the checked descriptor itself, never the path again, so the
    // file it maps is the one that was checked.
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
        engine = ::dlopen(self.constData(), RTLD_NOW | RTLD_LOCAL);
    }
    ::close(fd);
    return engine ? ::dlsym(engine, entryName) : nullptr;
}

} // namespace zembrac
