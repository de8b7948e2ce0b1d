#include "skinengineloader.h"

#include <QByteArray>
#include <QFile>

#include <cerrno>
#include <cstdio>
#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zembrac {

namespace {

void refuse(const char* why)
{
    std::fprintf(stderr, "zembrac: the skin engine zembrac_skin.so %s; the window is not skinned\n",
                 why);
}

// Whether the address is that of a function, as the symbol table that names it says.
bool isFunction(void* address)
{
    Dl_info info{};
    void* entry = nullptr;
    if (!::dladdr1(address, &info, &entry, RTLD_DL_SYMENT) || !entry)
        return false;
    const auto* symbol = static_cast<const ElfW(Sym)*>(entry);
    return ELF64_ST_TYPE(symbol->st_info) == STT_FUNC && symbol->st_size > 0;
}

} // namespace

void* loadSkinEngineEntry(const QString& enginePath, const char* entryName)
{
    // O_NOFOLLOW: the engine is the file standing in the folder, never what a link there
    // points at.
    const int fd = ::open(QFile::encodeName(enginePath).constData(),
                          O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW);
    if (fd < 0) {
        if (errno == ELOOP)
            refuse("is a link");
        return nullptr;
    }
    struct stat status {};
    void* engine = nullptr;
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        refuse("is no regular file");
    } else if (status.st_size > largestSkinEngineBytes) {
        refuse("is larger than it can be");
    } else {
        // The loader is handed the checked descriptor itself, never the path again, so the
        // file it maps is the one that was checked.
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
        engine = ::dlopen(self.constData(), RTLD_NOW | RTLD_LOCAL);
    }
    ::close(fd);
    void* entry = engine ? ::dlsym(engine, entryName) : nullptr;
    if (entry && !isFunction(entry)) {
        refuse("names no function SkinH_AttachEx");
        return nullptr;
    }
    return entry;
}

} // namespace zembrac
