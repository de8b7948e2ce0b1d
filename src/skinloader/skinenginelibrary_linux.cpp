#include "skinenginelibrary.h"

#include "files/checkedfile.h"

#include <QByteArray>
#include <QString>

#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <unistd.h>

namespace zembrac {

void* loadLibrary(const CheckedFile& file, const QString&)
{
    // The loader is handed the checked file itself, never the path again. It names the
    // library by the descriptor, and would take a later library handed under that name for
    // this one: so the descriptor it is handed stays open under its number as long as the
    // engine stays loaded, that is for the life of the program.
    const int kept = ::fcntl(static_cast<int>(file.nativeHandle()), F_DUPFD_CLOEXEC, 0);
    if (kept < 0)
        return nullptr;
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(kept);
    void* const engine = ::dlopen(self.constData(), RTLD_NOW | RTLD_LOCAL);
    if (!engine)
        ::close(kept);
    return engine;
}

QString loaderError()
{
    // The loader names the file it was handed, a descriptor of no meaning to a reader.
    const char* const error = ::dlerror();
    QString text = error ? QString::fromLocal8Bit(error) : QStringLiteral("unknown error");
    if (text.startsWith(QLatin1String("/proc/self/fd/")))
        text = text.mid(text.indexOf(QLatin1String(": ")) + 2);
    return text;
}

void* findEntry(void* library, const char* entryName)
{
    return ::dlsym(library, entryName);
}

bool isFunction(void* address)
{
    // As the symbol table that names the address says.
    Dl_info info{};
    void* entry = nullptr;
    if (!::dladdr1(address, &info, &entry, RTLD_DL_SYMENT) || !entry)
        return false;
    const auto* symbol = static_cast<const ElfW(Sym)*>(entry);
    return ELF64_ST_TYPE(symbol->st_info) == STT_FUNC && symbol->st_size > 0;
}

} // namespace zembrac
