#include "debugoutput.h"

#include <cstring>
#include <utility>

#include <windows.h>

namespace zembrac::test {

namespace {
// The buffer a writer fills: its process id, then the text, zero-terminated.
constexpr DWORD bufferBytes = 4096;
} // namespace

struct DebugOutput::Listener {
    HANDLE bufferReady = nullptr; // set by the listener: a writer may fill the buffer
    HANDLE dataReady = nullptr;   // set by the writer: the buffer holds a text
    HANDLE mapping = nullptr;
    const char* view = nullptr;
    QString taken;

    ~Listener()
    {
        if (view)
            ::UnmapViewOfFile(view);
        for (HANDLE handle : {mapping, dataReady, bufferReady}) {
            if (handle)
                ::CloseHandle(handle);
        }
    }
};

DebugOutput::DebugOutput()
    : m_listener(std::make_unique<Listener>())
{
    Listener& l = *m_listener;
    // A second viewer already listening would take the texts meant for this one.
    const auto created = [](const wchar_t* name) {
        HANDLE event = ::CreateEventW(nullptr, FALSE, FALSE, name);
        if (event && ::GetLastError() == ERROR_ALREADY_EXISTS) {
            ::CloseHandle(event);
            return HANDLE{nullptr};
        }
        return event;
    };
    l.bufferReady = created(L"DBWIN_BUFFER_READY");
    l.dataReady = created(L"DBWIN_DATA_READY");
    if (!l.bufferReady || !l.dataReady) {
        m_listener.reset();
        return;
    }
    l.mapping = ::CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, bufferBytes,
                                     L"DBWIN_BUFFER");
    if (l.mapping)
        l.view = static_cast<const char*>(::MapViewOfFile(l.mapping, FILE_MAP_READ, 0, 0, 0));
    if (!l.view) {
        m_listener.reset();
        return;
    }
    ::SetEvent(l.bufferReady);
}

DebugOutput::~DebugOutput() = default;

bool DebugOutput::isListening() const
{
    return m_listener != nullptr;
}

QString DebugOutput::take()
{
    if (!m_listener)
        return {};
    Listener& l = *m_listener;
    // A writer fills the buffer before OutputDebugString returns, and waits for it to be
    // free again: so take what one line wrote before the next is written.
    while (::WaitForSingleObject(l.dataReady, 0) == WAIT_OBJECT_0) {
        DWORD writer = 0;
        ::memcpy(&writer, l.view, sizeof writer);
        const char* text = l.view + sizeof writer;
        if (writer == ::GetCurrentProcessId())
            l.taken += QString::fromLocal8Bit(
                text, static_cast<qsizetype>(::strnlen(text, bufferBytes - sizeof writer)));
        ::SetEvent(l.bufferReady);
    }
    return std::exchange(l.taken, QString());
}

} // namespace zembrac::test
