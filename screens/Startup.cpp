#include "Startup.h"

#include "TestSession.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"
#include "Unit6.h"
#include "Unit7.h"
#include "toolkit/Application.h"
#include "toolkit/Fonts.h"
#include "toolkit/Language.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>

#include "icons/psi.xpm"

void PrepareApplication(TApplication &application)
{
    // One name for the window class, the desktop entry and the icon, so that
    // task bars group every window under the installed entry.
    QApplication::setApplicationName(QStringLiteral("temperament"));
    QApplication::setDesktopFileName(QStringLiteral("temperament"));
    UseStandInFonts();
    UseRussianToolkitTexts();
    // From an XPM table rather than the PNG: decoding a PNG at start-up
    // makes Qt load every image-format plugin it has.
    QApplication::setWindowIcon(QIcon(QPixmap(PsiIcon)));
    // The run's one test starts from nothing, as in a fresh process, even
    // where an earlier run in this process (a test's) left scores behind.
    TestState = TTestState{};
    application.SetTitle(QStringLiteral("Методика диагностики темперамента Айзенка"));
    application.CreateForm(Form1);
    application.CreateForm(Form2);
    application.CreateForm(Form3);
    application.CreateForm(Form4);
    application.CreateForm(Form5);
    application.CreateForm(Form6);
    application.CreateForm(Form7);
    application.ChooseFace();
}
