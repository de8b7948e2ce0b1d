#include "skinenginelibrary.h"

#include "files/checkedfile.h"

#include <QByteArray>
#include <QString>

#include <dlfcn.h>
#include <elf.h>
#include <link.h>

namespace zembrac {

void* loadLibrary(const CheckedFile& file, const QString&)
{
    // The loader is handed the checked descriptor itself, never the path again.
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(file.nativeHandle());
    return ::dlopen(self.constData(), RTLD_NOW | RTLD_LOCAL);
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
