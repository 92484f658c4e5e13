# SPDX-FileCopyrightText: 2026-2027 The Temperament developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""A stand-in for gnome-session on a private session bus, for GNOME Shell: it takes down the
session's environment that the shell hands gnome-session (Setenv) and writes it out to
the file named on the command line, whole each time.

It says "ready" once it owns its name, so that the shell, started after it, finds it.
"""

import os
import sys

from gi.repository import Gio, GLib

INTERFACE = Gio.DBusNodeInfo.new_for_xml("""<node>
  <interface name="org.gnome.SessionManager">
    <method name="Setenv"><arg type="s" direction="in"/><arg type="s" direction="in"/></method>
  </interface>
</node>""").interfaces[0]

path = sys.argv[1]
environment = {}


def called(connection, sender, obj, interface, method, parameters, invocation):
    name, value = parameters.unpack()
    environment[name] = value
    with open(path + ".tmp", "w", encoding="utf-8") as text:
        text.writelines(f"{key}={value}\n" for key, value in environment.items())
    os.replace(path + ".tmp", path)
    invocation.return_value(None)


def connected(connection, name):
    connection.register_object("/org/gnome/SessionManager", INTERFACE, called, None, None)


def owned(connection, name):
    print("ready", flush=True)


Gio.bus_own_name(Gio.BusType.SESSION, "org.gnome.SessionManager",
                 Gio.BusNameOwnerFlags.NONE, connected, owned, None)
GLib.MainLoop().run()
