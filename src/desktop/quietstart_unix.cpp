#include "quietstart.h"

#include <QtGlobal>

#include <sys/stat.h>

namespace zembrac {

namespace {

// A device, not a folder: nothing can ever be created in it, by anyone. (A name that does
// not exist would not do: Qt takes a temporary folder it cannot find for the root.)
constexpr auto notAFolder = "/dev/null";

bool isSocket(const QByteArray& path)
{
    struct stat status {};
    return ::stat(path.constData(), &status) == 0 && S_ISSOCK(status.st_mode);
}

} // namespace

QuietStartGuard::QuietStartGuard()
{
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS") &&
        (runtime.isEmpty() || !isSocket(runtime + "/bus")))
        qputenv("DBUS_SESSION_BUS_ADDRESS", QByteArray("unix:path=") + notAFolder);
    if (runtime.isEmpty()) {
        m_runtimeFolderHidden = true;
        if (qEnvironmentVariableIsSet("TMPDIR"))
            m_temporaryFolder = qgetenv("TMPDIR");
        qputenv("XDG_RUNTIME_DIR", notAFolder);
        qputenv("TMPDIR", notAFolder);
    }
}

QuietStartGuard::~QuietStartGuard()
{
    if (!m_runtimeFolderHidden)
        return;
    qunsetenv("XDG_RUNTIME_DIR");
    if (m_temporaryFolder)
        qputenv("TMPDIR", *m_temporaryFolder);
    else
        qunsetenv("TMPDIR");
}

} // namespace zembrac
