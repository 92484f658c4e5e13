// SPDX-FileCopyrightText: 2026-2027 The Temperament developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Session.h"

#include <QtGlobal>

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)

#include "SessionBus.h"
#include "StartupMessages.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLatin1String>
#include <QVersionNumber>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What Qt accepts as a runtime folder without changing it: a real folder of
// ours that no one else may enter. Anything else Qt would replace by a
// folder of its own making.
bool IsPrivateFolder(const QByteArray &path)
{
    struct stat info {};
    return path.startsWith('/') && lstat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == geteuid() && (info.st_mode & 07777) == 0700;
}

// The folder Qt makes for itself when the session names none: an earlier Qt
// program of this user may have left it.
QByteArray QtsOwnRuntimeFolder()
{
    const passwd *user = getpwuid(geteuid());
    if (!user)
        return {};
    return QFile::encodeName(QDir::tempPath()) + "/runtime-" + user->pw_name;
}

// The session's runtime folder, where one of ours is there already: the one
// the session names, the login's own, or the one Qt made in an earlier run.
// Never the home folder: every library in the process would take it for its
// runtime folder, and write there what belongs in one.
QByteArray ExistingRuntimeFolder()
{
    const QByteArray named = qgetenv("XDG_RUNTIME_DIR");
    if (IsPrivateFolder(named))
        return named;
    const QByteArray login = "/run/user/" + QByteArray::number(geteuid());
    if (IsPrivateFolder(login))
        return login;
    const QByteArray own = QtsOwnRuntimeFolder();
    return IsPrivateFolder(own) ? own : QByteArray();
}

// With no runtime folder, nothing in an X11 session needs one but, on Qt
// 6.4, Qt's start-up itself: its ibus input context asks QStandardPaths for
// the runtime folder to look there for the marker a Flatpak sandbox leaves
// (a sandbox always names its runtime folder, so here there is none), and
// lacking a folder QStandardPaths makes TMPDIR/runtime-USER and says so on
// the error output. While Qt starts, the temporary folder is /dev/null, where
// nothing can be made: Qt's mkdir fails, its answer is "no marker", and its
// two warnings about it are kept off the error output. Qt 6.8 looks for the
// marker at /.flatpak-info and asks for no runtime folder while it starts, so
// there the start-up is left as it is.
bool QtAsksForRuntimeFolderAtStart()
{
    return QVersionNumber::fromString(QLatin1String(qVersion())) < QVersionNumber(6, 8);
}

QByteArray savedTemporaryFolder;
bool temporaryFolderWasSet = false;
bool startingWithoutRuntimeFolder = false;

void StartWithoutRuntimeFolder()
{
    startingWithoutRuntimeFolder = true;
    temporaryFolderWasSet = qEnvironmentVariableIsSet("TMPDIR");
    savedTemporaryFolder = qgetenv("TMPDIR");
    qputenv("TMPDIR", "/dev/null");
    KeepRuntimeFolderWarningsBack(true);
}

// Qt calls this as the application object's construction ends, once its
// window system and platform theme are in place: past the one look Qt
// takes for a runtime folder while it starts.
void ToolkitStarted()
{
    if (!startingWithoutRuntimeFolder)
        return;
    startingWithoutRuntimeFolder = false;
    KeepRuntimeFolderWarningsBack(false);
    if (temporaryFolderWasSet)
        qputenv("TMPDIR", savedTemporaryFolder);
    else
        qunsetenv("TMPDIR");
}

// A session that names a folder not ours (an su or sudo that kept the
// user's environment) or none at all (su, sudo, a new user's ssh -X): the
// program takes one of its own that is there, else runs with none.
void SettleRuntimeFolder()
{
    const QByteArray named = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray folder = ExistingRuntimeFolder();
    // The compositor's socket stays where the session said (as under sudo -E):
    // named by its full path, libwayland needs no runtime folder to find it.
    const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
    if (folder != named && named.startsWith('/') && !wayland.isEmpty() && !wayland.startsWith('/'))
        qputenv("WAYLAND_DISPLAY", named + '/' + wayland);
    if (!folder.isEmpty()) {
        qputenv("XDG_RUNTIME_DIR", folder);
        return;
    }
    qunsetenv("XDG_RUNTIME_DIR");
    if (QtAsksForRuntimeFolderAtStart())
        StartWithoutRuntimeFolder();
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(ToolkitStarted)

void PrepareSessionForToolkit()
{
    SettleRuntimeFolder();
    SettleSessionBus(qgetenv("XDG_RUNTIME_DIR"));
}

#else

void PrepareSessionForToolkit() {}

#endif
