// SPDX-FileCopyrightText: 2026-2027 The Temperament developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FrameExtents.h"

#include <QWidget>
#include <QWindow>

#ifdef TEMPERAMENT_WITH_XCB

#include "X11.h"

#include <chrono>
#include <cstdint>
#include <cstring>
#include <memory>
#include <thread>

namespace {

// The window managers that answer do so within a millisecond or two, and
// within some 30 ms while one that has just started loads its theme for
// the first frame it draws (mutter 48 within some 150 ms, with every side
// 0), later still where the machine is busy; one that has not answered by
// then is taken not to, and the window is placed as if it had not been
// asked. Only a window manager that offers the request and then never
// answers makes the program wait that long.
constexpr std::chrono::milliseconds Patience(1000);
constexpr std::chrono::microseconds BetweenReadings(250);

xcb_intern_atom_cookie_t AskAtom(xcb_connection_t *connection, const char *name)
{
    return xcb_intern_atom(connection, false, static_cast<std::uint16_t>(std::strlen(name)), name);
}

xcb_atom_t AtomOf(xcb_connection_t *connection, xcb_intern_atom_cookie_t cookie)
{
    const Owned<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(connection, cookie, nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// Whether the window manager lists the request among what it supports: one
// that does not would leave the program waiting for nothing.
bool Offered(xcb_connection_t *connection, xcb_window_t root, xcb_atom_t supported,
             xcb_atom_t request)
{
    const Owned<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, false, root, supported, XCB_ATOM_ATOM, 0, 4096),
        nullptr));
    if (!reply || reply->type != XCB_ATOM_ATOM || reply->format != 32)
        return false;
    const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    for (int i = 0; i < count; ++i)
        if (atoms[i] == request)
            return true;
    return false;
}

// In the toolkit's pixels, as Qt gives a mapped window's frame: the server's
// pixels divided by the scale factor, each side rounded as Qt rounds it.
QMargins InToolkitPixels(const QMargins &server, qreal scale)
{
    const auto side = [&](int pixels) { return qRound(static_cast<qreal>(pixels) / scale); };
    return QMargins(side(server.left()), side(server.top()), side(server.right()),
                    side(server.bottom()));
}

// _NET_FRAME_EXTENTS as it is set, in the server's pixels.
std::optional<QMargins> ExtentsSet(xcb_connection_t *connection, xcb_window_t window,
                                   xcb_atom_t extents)
{
    const Owned<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, false, window, extents, XCB_ATOM_CARDINAL, 0, 4),
        nullptr));
    if (!reply || reply->type != XCB_ATOM_CARDINAL || reply->format != 32 ||
        xcb_get_property_value_length(reply.get()) != 16)
        return std::nullopt;
    // Left, right, top, bottom.
    const auto *sides = static_cast<const std::uint32_t *>(xcb_get_property_value(reply.get()));
    return QMargins(static_cast<int>(sides[0]), static_cast<int>(sides[2]),
                    static_cast<int>(sides[1]), static_cast<int>(sides[3]));
}

// Where the window stands in the window manager's frame window (the root's
// child that holds it), in the server's pixels; none while it has no frame.
std::optional<QMargins> FrameWindowSides(xcb_connection_t *connection, xcb_window_t window)
{
    xcb_window_t frame = window;
    for (;;) {
        const Owned<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(connection, xcb_query_tree(connection, frame), nullptr));
        if (!tree)
            return std::nullopt;
        if (tree->parent == tree->root || tree->parent == XCB_WINDOW_NONE)
            break;
        frame = tree->parent;
    }
    if (frame == window)
        return std::nullopt;
    const xcb_get_geometry_cookie_t clientCookie = xcb_get_geometry(connection, window);
    const xcb_get_geometry_cookie_t frameCookie = xcb_get_geometry(connection, frame);
    const xcb_translate_coordinates_cookie_t placeCookie =
        xcb_translate_coordinates(connection, window, frame, 0, 0);
    const Owned<xcb_get_geometry_reply_t> client(
        xcb_get_geometry_reply(connection, clientCookie, nullptr));
    const Owned<xcb_get_geometry_reply_t> outer(
        xcb_get_geometry_reply(connection, frameCookie, nullptr));
    const Owned<xcb_translate_coordinates_reply_t> place(
        xcb_translate_coordinates_reply(connection, placeCookie, nullptr));
    if (!client || !outer || !place)
        return std::nullopt;
    return QMargins(place->dst_x, place->dst_y, outer->width - client->width - place->dst_x,
                    outer->height - client->height - place->dst_y);
}

// The frame window's sides, where each is the told side times one whole
// factor above 1, the same for all: the extents were told in other pixels.
std::optional<QMargins> ScaledUp(const QMargins &told, const QMargins &held)
{
    if (told.top() <= 0 || held.top() <= told.top() || held.top() % told.top() != 0)
        return std::nullopt;
    const int factor = held.top() / told.top();
    if (held != told * factor)
        return std::nullopt;
    return held;
}

} // namespace

TFrameQuestion::TFrameQuestion(QWidget *window)
{
    xcb_connection_t *connection = X11Connection();
    if (!connection)
        return;
    const auto id = static_cast<xcb_window_t>(window->winId());
    const xcb_intern_atom_cookie_t supportedCookie = AskAtom(connection, "_NET_SUPPORTED");
    const xcb_intern_atom_cookie_t requestCookie =
        AskAtom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_intern_atom_cookie_t extentsCookie = AskAtom(connection, "_NET_FRAME_EXTENTS");
    const xcb_query_tree_cookie_t treeCookie = xcb_query_tree(connection, id);
    const xcb_atom_t supported = AtomOf(connection, supportedCookie);
    const xcb_atom_t request = AtomOf(connection, requestCookie);
    const xcb_atom_t extents = AtomOf(connection, extentsCookie);
    const Owned<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(connection, treeCookie, nullptr));
    if (!tree || !supported || !request || !extents ||
        !Offered(connection, tree->root, supported, request))
        return;

    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = request;
    xcb_send_event(connection, false, tree->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char *>(&message));
    xcb_flush(connection);
    Window = id;
    ExtentsAtom = extents;
    Scale = window->windowHandle() ? window->windowHandle()->devicePixelRatio() : 1.0;
}

std::optional<QMargins> TFrameQuestion::Answer() const
{
    xcb_connection_t *connection = X11Connection();
    if (!connection || !Window)
        return std::nullopt;
    // The answer is the property itself, read again and again rather than
    // awaited as an event: Qt reads this connection's events on a thread of
    // its own, and one taken from there would be lost to it. Each reading
    // is a reply to our own request alone.
    const auto deadline = std::chrono::steady_clock::now() + Patience;
    for (;;) {
        if (const std::optional<QMargins> frame = ExtentsSet(connection, Window, ExtentsAtom))
            return InToolkitPixels(*frame, Scale);
        if (std::chrono::steady_clock::now() >= deadline)
            return std::nullopt;
        std::this_thread::sleep_for(BetweenReadings);
    }
}

std::optional<QMargins> MappedFrame(QWidget *window)
{
    xcb_connection_t *connection = X11Connection();
    if (!connection || !window->windowHandle())
        return std::nullopt;
    const auto id = static_cast<xcb_window_t>(window->winId());
    // An atom is the X server's for as long as it runs: asked once.
    static const xcb_atom_t extents = AtomOf(connection, AskAtom(connection, "_NET_FRAME_EXTENTS"));
    const std::optional<QMargins> told =
        extents ? ExtentsSet(connection, id, extents) : std::nullopt;
    if (!told)
        return std::nullopt;
    const std::optional<QMargins> held = FrameWindowSides(connection, id);
    const std::optional<QMargins> scaled = held ? ScaledUp(*told, *held) : std::nullopt;
    return InToolkitPixels(scaled.value_or(*told), window->windowHandle()->devicePixelRatio());
}

#else

TFrameQuestion::TFrameQuestion(QWidget *) {}

std::optional<QMargins> TFrameQuestion::Answer() const
{
    return std::nullopt;
}

std::optional<QMargins> MappedFrame(QWidget *)
{
    return std::nullopt;
}

#endif
