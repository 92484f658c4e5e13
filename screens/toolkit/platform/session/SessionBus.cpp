// SPDX-FileCopyrightText: 2026-2027 The Temperament developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SessionBus.h"

#include <QFile>
#include <QList>
#include <QtGlobal>

#include <algorithm>
#include <cctype>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#ifdef TEMPERAMENT_WITH_XCB
#include "platform/x11/X11.h"
#endif

namespace {

// The login's bus, as libdbus itself would find it: a socket of ours.
bool IsOwnSocket(const QByteArray &path)
{
    struct stat info {};
    return stat(path.constData(), &info) == 0 && S_ISSOCK(info.st_mode) && info.st_uid == getuid();
}

// A path in a bus address: bytes other than these go as %XX.
QByteArray EscapedForAddress(const QByteArray &path)
{
    static const QByteArray plain = "-_/.\\*";
    QByteArray escaped;
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || plain.contains(c))
            escaped += c;
        else
            escaped += '%' + QByteArray::number(byte, 16).rightJustified(2, '0');
    }
    return escaped;
}

#ifdef TEMPERAMENT_WITH_XCB

// The id that dbus-launch names its selection with, read where libdbus reads it.
QByteArray MachineId()
{
    for (const char *path : {"/var/lib/dbus/machine-id", "/etc/machine-id"}) {
        QFile file(QString::fromLatin1(path));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray id = file.read(33).trimmed();
        if (id.size() == 32 && id.toLower() == id &&
            std::all_of(id.begin(), id.end(), [](char c) { return std::isxdigit(c); }))
            return id;
    }
    return {};
}

// An atom the server already knows; asking for it creates none.
xcb_atom_t KnownAtom(xcb_connection_t *connection, const QByteArray &name)
{
    const Owned<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, 1, static_cast<uint16_t>(name.size()), name.constData()),
        nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The bus that dbus-launch started for this user on this machine and left
// on the display: the address is a property of the window that owns the
// selection named after both. Where libdbus's autolaunch looks first, read
// here without starting dbus-launch.
QByteArray AdvertisedBus()
{
    const passwd *user = getpwuid(getuid());
    const QByteArray machine = MachineId();
    if (qEnvironmentVariableIsEmpty("DISPLAY") || !user || machine.isEmpty())
        return {};
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    QByteArray address;
    if (!xcb_connection_has_error(connection)) {
        const xcb_atom_t selection = KnownAtom(
            connection, "_DBUS_SESSION_BUS_SELECTION_" + QByteArray(user->pw_name) + '_' + machine);
        const xcb_atom_t property = KnownAtom(connection, "_DBUS_SESSION_BUS_ADDRESS");
        const Owned<xcb_get_selection_owner_reply_t> owner(xcb_get_selection_owner_reply(
            connection, xcb_get_selection_owner(connection, selection), nullptr));
        if (selection != XCB_ATOM_NONE && property != XCB_ATOM_NONE && owner &&
            owner->owner != XCB_WINDOW_NONE) {
            const Owned<xcb_get_property_reply_t> value(xcb_get_property_reply(
                connection,
                xcb_get_property(connection, 0, owner->owner, property, XCB_ATOM_STRING, 0, 1024),
                nullptr));
            if (value && value->format == 8 && value->bytes_after == 0)
                address = QByteArray(static_cast<const char *>(xcb_get_property_value(value.get())),
                                     xcb_get_property_value_length(value.get()));
        }
    }
    xcb_disconnect(connection);
    return address;
}

#else

QByteArray AdvertisedBus()
{
    return {};
}

#endif

} // namespace

bool IsLocalSocketAddress(const QByteArray &address)
{
    const QList<QByteArray> entries = address.split(';');
    return !address.isEmpty() &&
           std::all_of(entries.begin(), entries.end(), [](const QByteArray &entry) {
               if (!entry.startsWith("unix:"))
                   return false;
               int sockets = 0;
               for (const QByteArray &pair : entry.mid(5).split(',')) {
                   const QByteArray key = pair.left(pair.indexOf('='));
                   if (!pair.contains('=') || pair.endsWith('='))
                       return false;
                   if (key == "path" || key == "abstract")
                       ++sockets;
                   else if (key != "guid")
                       return false;
               }
               return sockets == 1;
           });
}

QByteArray WithoutProcessStarts(const QByteArray &address)
{
    // autolaunch: runs dbus-launch, which starts a bus that outlives the
    // program and writes under ~/.dbus; unixexec: runs the program it names;
    // launchd: asks launchctl, where libdbus knows it.
    static const QList<QByteArray> starting = {"autolaunch:", "unixexec:", "launchd:"};
    QList<QByteArray> kept;
    for (const QByteArray &entry : address.split(';')) {
        if (!entry.isEmpty() &&
            std::none_of(starting.begin(), starting.end(),
                         [&](const QByteArray &kind) { return entry.startsWith(kind); }))
            kept.append(entry);
    }
    return kept.join(';');
}

void SettleSessionBus(const QByteArray &runtimeFolder)
{
    // What the environment names is the user's, but for the addresses at
    // which libdbus would start a process: those count as never named.
    const QByteArray named = WithoutProcessStarts(qgetenv("DBUS_SESSION_BUS_ADDRESS"));
    if (!named.isEmpty()) {
        qputenv("DBUS_SESSION_BUS_ADDRESS", named);
        return;
    }
    // Named outright, so that libdbus, should the socket go, does not fall
    // back on starting a bus.
    const QByteArray login = runtimeFolder + "/bus";
    if (!runtimeFolder.isEmpty() && IsOwnSocket(login)) {
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + EscapedForAddress(login));
        return;
    }
    const QByteArray advertised = AdvertisedBus();
    // An address of no known kind: libdbus refuses it at once and starts nothing.
    qputenv("DBUS_SESSION_BUS_ADDRESS",
            IsLocalSocketAddress(advertised) ? advertised : QByteArray("disabled:"));
}
