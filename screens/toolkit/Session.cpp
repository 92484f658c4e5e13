#include "Session.h"

#include <QtGlobal>

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What Qt accepts as a runtime folder without changing it: a real folder of
// ours that no one else may enter. Anything else Qt would re-mode or
// replace by a folder of its own making.
bool IsPrivateFolder(const QByteArray &path)
{
    struct stat info {};
    return !path.isEmpty() && lstat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == geteuid() && (info.st_mode & 07777) == 0700;
}

bool IsSocket(const QByteArray &path)
{
    struct stat info {};
    return stat(path.constData(), &info) == 0 && S_ISSOCK(info.st_mode);
}

// Qt checks its runtime folder at start-up (it looks for a Flatpak marker in
// it) and, lacking a usable XDG_RUNTIME_DIR, creates /tmp/runtime-USER and
// says so on the error output. A folder that is already there serves as
// well: the login's own, a home that is private (as Debian makes them), or
// the one Qt made in an earlier run.
void SettleRuntimeFolder()
{
    if (IsPrivateFolder(qgetenv("XDG_RUNTIME_DIR")))
        return;
    const uid_t uid = geteuid();
    for (const QByteArray &candidate : {"/run/user/" + QByteArray::number(uid), qgetenv("HOME")}) {
        if (IsPrivateFolder(candidate)) {
            qputenv("XDG_RUNTIME_DIR", candidate);
            return;
        }
    }
    // Last, since it asks the user database for the name.
    if (const passwd *user = getpwuid(uid)) {
        const QByteArray own = QFile::encodeName(QDir::tempPath()) + "/runtime-" + user->pw_name;
        if (IsPrivateFolder(own))
            qputenv("XDG_RUNTIME_DIR", own);
    }
}

// With no session bus named, libdbus would start one ("autolaunch"), which
// outlives the program; the only bus to look for then is the login's own
// socket in the runtime folder. Otherwise there is none, and a screen reader
// could not reach us anyway.
void SettleSessionBus()
{
    if (!qgetenv("DBUS_SESSION_BUS_ADDRESS").isEmpty())
        return;
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && IsSocket(runtime + "/bus"))
        return;
    // An address of no known kind: libdbus refuses it at once and starts nothing.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
}

} // namespace

void PrepareSessionForToolkit()
{
    SettleRuntimeFolder();
    SettleSessionBus();
}

#else

void PrepareSessionForToolkit() {}

#endif
