#include "Startup.h"
#include "toolkit/Application.h"
#include "toolkit/platform/FontConfigReady.h"
#include "toolkit/platform/session/NoDisplay.h"
#include "toolkit/platform/session/Session.h"
#include "toolkit/platform/session/WindowSystem.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // The program takes no command-line arguments: Qt sees only its name.
    int toolkitArgc = argc > 0 ? 1 : 0;
    // First, as the outermost of the message handlers that Qt's start-up
    // passes through: the session set-up installs one of its own and puts
    // back, once Qt is up, whichever was there before it.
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
