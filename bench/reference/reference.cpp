// SPDX-FileCopyrightText: 2026-2027 The Temperament developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The yardstick for start-up and memory: the barest Qt Widgets window there
// is, a plain QWidget with one label and one button, and nothing else.
//
//   reference [--quit-after MS]   leaves the event loop MS ms after showing,
//                                 for whole-run measurements such as massif.

#include <QApplication>
#include <QLabel>
#include <QPushButton>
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
    int toolkitArgc = 1;
    QApplication app(toolkitArgc, argv);
    QWidget window;
    window.resize(352, 145);
    QLabel label(QStringLiteral("Начать диагностику темперамента ?"), &window);
    label.move(8, 8);
    QPushButton button(QStringLiteral("Да"), &window);
    button.setGeometry(16, 40, 89, 25);
    window.show();
    if (quitAfter >= 0)
        QTimer::singleShot(quitAfter, &app, &QCoreApplication::quit);
    return app.exec();
}
