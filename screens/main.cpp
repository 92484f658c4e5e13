#include "Startup.h"
#include "toolkit/Application.h"
#include "toolkit/NoDisplay.h"
#include "toolkit/Session.h"
#include "toolkit/WindowSystem.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // The program takes no command-line arguments: Qt sees only its name.
    int toolkitArgc = argc > 0 ? 1 : 0;
    PrepareSessionForToolkit();
    TDisplayWatch displayWatch;
    PreferX11WhereThere();
    QApplication toolkit(toolkitArgc, argv);
    displayWatch.End();
    TApplication application;
    PrepareApplication(application);
    return application.Run();
}
