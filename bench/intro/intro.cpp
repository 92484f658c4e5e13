// SPDX-FileCopyrightText: 2026-2027 The Temperament developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The intro's design as plain Qt shows it: no toolkit, no other window. The
// program's own start-up settings that cost or save time are taken over: the
// stand-in face for Verdana, and no session bus where none is named (else
// libdbus would try to start one).
//
//   intro_yardstick [--quit-after MS]   leaves the event loop MS ms after showing

#include "ui_BareIntro.h"

#include <QApplication>
#include <QFont>
#include <QTimer>
#include <QWidget>

#include <cstring>
#include <string>

int main(int argc, char *argv[])
{
    int quitAfter = -1;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--quit-after") == 0)
            quitAfter = std::stoi(argv[i + 1]);
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    int toolkitArgc = 1;
    QApplication app(toolkitArgc, argv);
    QFont::insertSubstitution(QStringLiteral("Verdana"), QStringLiteral("Liberation Sans"));
    QWidget window;
    Ui::TForm1 design;
    design.setupUi(&window);
    window.setFixedSize(window.size());
    window.show();
    if (quitAfter >= 0)
        QTimer::singleShot(quitAfter, &app, &QCoreApplication::quit);
    return app.exec();
}
