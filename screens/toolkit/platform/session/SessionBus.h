// SPDX-FileCopyrightText: 2026-2027 The Temperament developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>

// Names the session bus for the toolkit where the environment does not, or
// names only addresses at which libdbus would start a process (autolaunch:,
// unixexec:, launchd:): the bus in the runtime folder, else one that dbus-launch
// advertises on the X display, else none ("disabled:"), so that libdbus
// starts no process of its own. For every Qt release: it is libdbus, under
// Qt 6.4 and 6.8 alike, that would start the process.
void SettleSessionBus(const QByteArray &runtimeFolder);

// A bus address list without its entries at which libdbus starts a process;
// the others, in their order.
QByteArray WithoutProcessStarts(const QByteArray &address);

// Whether a bus address only connects to a local socket: what dbus-launch
// hands out. Anything else (unixexec: runs a program, autolaunch: starts a
// bus) is not taken from the display.
bool IsLocalSocketAddress(const QByteArray &address);
