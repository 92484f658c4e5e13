#include "Startup.h"
#include "toolkit/Application.h"
#include "toolkit/FontConfigReady.h"
#include "toolkit/Session.h"
#include "toolkit/WindowSystem.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // The program takes no command-line arguments: Qt sees only its name.
    int toolkitArgc = argc > 0 ? 1 : 0;
    PrepareSessionForToolkit();
    PreferX11WhereThere();
    TFontConfigReady fonts;
    QApplication toolkit(toolkitArgc, argv);
    fonts.Join();
    TApplication application;
    PrepareApplication(application);
    return application.Run();
}
