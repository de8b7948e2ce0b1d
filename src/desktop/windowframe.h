#pragma once

#include <QMargins>

class QWidget;

namespace zembrac {

// Asks for a frame that lets the window be moved, minimised and closed, and no more: no
// resizing, no maximise. Before the frame is measured, since it may make it smaller.
void askForFixedFrame(QWidget& window);

// The frame (borders and title bar) the window manager will put around a top-level
// window that has not been shown yet, in device-independent pixels, so the window can be
// placed by its outer size before it first appears. Under X11 the window manager is asked
// through _NET_REQUEST_FRAME_EXTENTS; the answer is awaited for a short while only.
// Empty when no window manager frames windows here or none answers: the frame is then
// the client area itself.
[[nodiscard]] QMargins expectedFrameMargins(QWidget& window);

// The frame as the platform plug-in works it out for the native window, which is created
// for the purpose. Exact on Windows and macOS, where the platform draws the frame.
[[nodiscard]] QMargins frameMarginsFromThePlatform(QWidget& window);

} // namespace zembrac
