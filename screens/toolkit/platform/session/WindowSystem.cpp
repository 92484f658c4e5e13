// SPDX-FileCopyrightText: 2026-2027 The Temperament developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "WindowSystem.h"

#include <QByteArray>
#include <QtGlobal>

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)

namespace {

// libwayland finds the compositor's socket in the runtime folder, unless the
// session hands it the connection itself or names the socket by its full path.
bool WaylandReachable()
{
    return !qEnvironmentVariableIsEmpty("WAYLAND_SOCKET") ||
           qgetenv("WAYLAND_DISPLAY").startsWith('/') ||
           !qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR");
}

} // namespace

void PreferX11WhereThere()
{
    // A platform the user names is theirs.
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return;
    // Without a compositor to reach, Qt's try at Wayland would only add
    // libwayland's own line about the runtime folder to the error output;
    // with no X server either, the display watch says what is missing.
    if (!WaylandReachable())
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("xcb"));
    // In a Wayland session Qt would take native Wayland, where a client cannot
    // place its windows: none is centred, none comes back where it was hidden,
    // and under GNOME Qt draws a title bar of its own with minimise and
    // maximise buttons. Through the session's X server (Xwayland) the window
    // manager frames and places the windows as on any X11 desktop. Qt tries
    // the platforms of the list in turn, so without a reachable X server the
    // program still comes up on Wayland.
    else if (!qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("xcb;wayland"));
}

#else

// Elsewhere there is one window system, whatever DISPLAY says (Wine and an X
// server for Windows both set it).
void PreferX11WhereThere() {}

#endif
