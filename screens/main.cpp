// SPDX-FileCopyrightText: 2026-2027 The Temperament developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Startup.h"
#include "toolkit/Application.h"
#include "toolkit/platform/FontConfigReady.h"
#include "toolkit/platform/session/Session.h"
#include "toolkit/platform/session/StartupMessages.h"
#include "toolkit/platform/session/WindowSystem.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // The program takes no command-line arguments: Qt sees only its name.
    int toolkitArgc = argc > 0 ? 1 : 0;
    // Before the window system is chosen: only a platform the user names
    // turns the watch off.
    TDisplayWatch displayWatch;
    PrepareSessionForToolkit();
    PreferX11WhereThere();
    TFontConfigReady fonts;
    QApplication toolkit(toolkitArgc, argv);
    fonts.Join();
    displayWatch.End();
    TApplication application;
    PrepareApplication(application);
    return application.Run();
}
