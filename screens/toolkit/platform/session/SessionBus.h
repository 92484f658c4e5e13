#pragma once

#include <QByteArray>

// Names the session bus for the toolkit where the environment does not: the
// bus in the runtime folder, else one that dbus-launch advertises on the X
// display, else none ("disabled:"), so that libdbus starts no bus of its own.
void SettleSessionBus(const QByteArray &runtimeFolder);

// Whether a bus address only connects to a local socket: what dbus-launch
// hands out. Anything else (unixexec: runs a program, autolaunch: starts a
// bus) is not taken from the display.
bool IsLocalSocketAddress(const QByteArray &address);
