// SPDX-FileCopyrightText: 2026-2027 The Temperament developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "StartupMessages.h"

#include <QtGlobal>

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)

#include <QByteArray>
#include <QList>
#include <QMessageLogContext>
#include <QSet>
#include <QString>

#include <cstdio>
#include <mutex>
#include <unistd.h>

namespace {

struct THeldMessage {
    QtMsgType type;
    QByteArray file, function, category;
    int line;
    QString text;
};

// What Qt's platforms say when their window system is not there, and what
// Qt says of each platform that then fails to load.
constexpr char XcbNoConnection[] = "could not connect to display";
constexpr char WaylandNoConnection[] = "Failed to create wl_display";
constexpr char PluginNotLoaded[] = "Could not load the Qt platform plugin \"";

std::mutex heldLock;
QList<THeldMessage> held;
// Whoever handled Qt's messages before ours, and what ours does meanwhile.
QtMessageHandler passOn = nullptr;
bool handling = false, holding = false, droppingRuntimeFolderWarnings = false;
// The platforms that failed to load, and those of them that failed for want
// of their window system.
QSet<QString> failedPlatforms, unreachablePlatforms;

// The plugin's name in `Could not load the Qt platform plugin "xcb" in ...`.
QString FailedPlatform(const QString &text)
{
    const qsizetype start = text.indexOf(QLatin1String(PluginNotLoaded));
    if (start < 0)
        return {};
    const qsizetype nameStart = start + qsizetype(sizeof PluginNotLoaded) - 1;
    return text.mid(nameStart, text.indexOf(u'"', nameStart) - nameStart);
}

void Note(const QString &text)
{
    if (text.contains(QLatin1String(XcbNoConnection)))
        unreachablePlatforms.insert(QStringLiteral("xcb"));
    else if (text.contains(QLatin1String(WaylandNoConnection)))
        unreachablePlatforms.insert(QStringLiteral("wayland"));
    else if (const QString platform = FailedPlatform(text); !platform.isEmpty())
        failedPlatforms.insert(platform);
}

// One part of the line for each window system: the variable that names it,
// and whether it named one that did not answer or none at all.
QByteArray Missing(const char *variable, const char *ruServer, const char *enServer, bool english)
{
    const QByteArray value = qgetenv(variable);
    if (value.isEmpty())
        return english
                   ? QByteArray("no ") + enServer + " named (" + variable + " is not set)"
                   : QByteArray(ruServer) + " не указан (переменная " + variable + " не задана)";
    const QByteArray where = QByteArray(variable) + "=" + value;
    return english ? QByteArray("no ") + enServer + " answers at " + where
                   : QByteArray(ruServer) + " " + where + " не отвечает";
}

[[noreturn]] void SayNoDisplayAndExit()
{
    const QByteArray line =
        "temperament: нет дисплея: " + Missing("DISPLAY", "X-сервер", "X server", false) + ", " +
        Missing("WAYLAND_DISPLAY", "Wayland-композитор", "Wayland compositor", false) +
        ". No display: " + Missing("DISPLAY", "X-сервер", "X server", true) + ", " +
        Missing("WAYLAND_DISPLAY", "Wayland-композитор", "Wayland compositor", true) + ".\n";
    std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
    std::fflush(stderr);
    // Half a toolkit is up: nothing of it may run on, its exit handlers least.
    _exit(1);
}

void PassOn(const THeldMessage &message)
{
    const QMessageLogContext context(message.file.constData(), message.line,
                                     message.function.constData(), message.category.constData());
    passOn(message.type, context, message.text);
}

void Handle(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    std::lock_guard lock(heldLock);
    if (droppingRuntimeFolderWarnings && text.startsWith(QLatin1String("QStandardPaths: ")))
        return;
    if (!holding) {
        passOn(type, context, text);
        return;
    }
    if (type == QtFatalMsg) {
        // Qt gives up on every platform only after each has said why: if
        // each of them found no window system to talk to, it is the display
        // that is missing, not anything a reinstall would bring back.
        if (!failedPlatforms.isEmpty() && failedPlatforms == unreachablePlatforms)
            SayNoDisplayAndExit();
        for (const THeldMessage &message : std::as_const(held))
            PassOn(message);
        held.clear();
        passOn(type, context, text);
        return;
    }
    Note(text);
    held.append({type, context.file, context.function, context.category, context.line, text});
}

// Ours while either step keeps something back; the one before it after.
void HandleWhileNeeded()
{
    const bool needed = holding || droppingRuntimeFolderWarnings;
    if (needed == handling)
        return;
    handling = needed;
    if (needed)
        passOn = qInstallMessageHandler(Handle);
    else
        qInstallMessageHandler(passOn);
}

} // namespace

TDisplayWatch::TDisplayWatch()
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return;
    watching = true;
    std::lock_guard lock(heldLock);
    holding = true;
    HandleWhileNeeded();
}

void TDisplayWatch::End()
{
    if (!watching)
        return;
    watching = false;
    std::lock_guard lock(heldLock);
    holding = false;
    HandleWhileNeeded();
    for (const THeldMessage &message : std::as_const(held))
        PassOn(message);
    held.clear();
}

void KeepRuntimeFolderWarningsBack(bool keep)
{
    std::lock_guard lock(heldLock);
    droppingRuntimeFolderWarnings = keep;
    HandleWhileNeeded();
}

#else

// Elsewhere the one window system is always there, and the runtime folder
// is no concern of the program's.
TDisplayWatch::TDisplayWatch() {}
void TDisplayWatch::End() {}
void KeepRuntimeFolderWarningsBack(bool) {}

#endif

TDisplayWatch::~TDisplayWatch()
{
    End();
}
