#include "windowframe.h"

#include <QGuiApplication>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

namespace zembrac {

namespace {

// A window manager answers a frame request within a few milliseconds; one that has not
// answered by then is not worth holding the window back for.
constexpr std::chrono::milliseconds longestFrameWait{250};

template <typename Reply> using XcbReply = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply> XcbReply<Reply> owned(Reply* reply)
{
    return XcbReply<Reply>(reply, &std::free);
}

xcb_atom_t atom(xcb_connection_t* connection, const char* name)
{
    const auto reply = owned(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(qstrlen(name)), name),
        nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

XcbReply<xcb_get_property_reply_t> property(xcb_connection_t* connection, xcb_window_t window,
                                            xcb_atom_t name, xcb_atom_t type, uint32_t longs)
{
    return owned(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, name, type, 0, longs), nullptr));
}

bool windowManagerAnswersFrameRequests(xcb_connection_t* connection, xcb_window_t root,
                                       xcb_atom_t request)
{
    const xcb_atom_t supported = atom(connection, "_NET_SUPPORTED");
    const auto reply = property(connection, root, supported, XCB_ATOM_ATOM, 4096);
    if (!reply || reply->format != 32)
        return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    return std::find(atoms, atoms + count, request) != atoms + count;
}

QMargins x11FrameMargins(QWidget& window, xcb_connection_t* connection)
{
    const auto id = static_cast<xcb_window_t>(window.winId()); // created, not yet mapped
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const xcb_atom_t request = atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_atom_t extents = atom(connection, "_NET_FRAME_EXTENTS");
    if (request == XCB_ATOM_NONE || !windowManagerAnswersFrameRequests(connection, root, request))
        return {};

    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = request;
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);

    // Each look is a round trip, so the window manager gets to answer in between.
    const auto giveUp = std::chrono::steady_clock::now() + longestFrameWait;
    while (std::chrono::steady_clock::now() < giveUp) {
        const auto reply = property(connection, id, extents, XCB_ATOM_CARDINAL, 4);
        if (reply && reply->format == 32 && xcb_get_property_value_length(reply.get()) == 16) {
            // left, right, top, bottom, in device pixels
            const auto* sides = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
            const qreal ratio = window.devicePixelRatioF();
            auto scaled = [ratio](uint32_t side) { return qRound(side / ratio); };
            return {scaled(sides[0]), scaled(sides[2]), scaled(sides[1]), scaled(sides[3])};
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return {};
}

xcb_connection_t* x11Connection()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

} // namespace

void askForFixedFrame(QWidget& window)
{
    xcb_connection_t* connection = x11Connection();
    if (!connection)
        return;
    // The Motif hints: flags (functions and decorations given), the functions move,
    // minimise and close, and the decorations border, title, window menu and minimise.
    // Qt always offers resizing, and a window manager then offers to maximise too.
    constexpr uint32_t hints[5] = {0x3, 0x4 | 0x8 | 0x20, 0x2 | 0x8 | 0x10 | 0x20, 0, 0};
    const xcb_atom_t motifHints = atom(connection, "_MOTIF_WM_HINTS");
    if (motifHints == XCB_ATOM_NONE)
        return;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE,
                        static_cast<xcb_window_t>(window.winId()), motifHints, motifHints, 32, 5,
                        hints);
    xcb_flush(connection);
}

QMargins expectedFrameMargins(QWidget& window)
{
    if (xcb_connection_t* connection = x11Connection())
        return x11FrameMargins(window, connection);
    return frameMarginsFromThePlatform(window);
}

} // namespace zembrac
