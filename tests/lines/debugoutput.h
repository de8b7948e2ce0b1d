#pragma once

#include <QString>

#include <memory>

namespace zembrac::test {

// Listens, while this lives, to the system's debug output as a debug viewer does
// (Windows' DBWIN buffer), and keeps what this process writes there. Where the system has
// no debug output there is nothing to listen to.
class DebugOutput final {
public:
    DebugOutput();
    ~DebugOutput();
    Q_DISABLE_COPY_MOVE(DebugOutput)

    [[nodiscard]] bool isListening() const;
    // Takes what has come since the last call, in the system's code page as it arrived.
    [[nodiscard]] QString take();

private:
    struct Listener;
    std::unique_ptr<Listener> m_listener;
};

} // namespace zembrac::test
