// SPDX-FileCopyrightText: 2026-2027 The Temperament developers
// SPDX-License-Identifier: GPL-3.0-or-later

// One whole run of the program, started as main() starts it and driven from
// inside its own event loop, one click per turn of the loop so that every
// window is laid out and painted as on a desktop: the About box and back, the
// intro's "Да", sixty answers, the four results forward, back and forward
// again, then "Выход". The memory checkers run this; on its own it checks
// that the loop ends, with status 0, once "Выход" asks for the end.

#include "Actions.h"

#include "ItemBank.h"
#include "Startup.h"
#include "toolkit/Application.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>

namespace {

// Clicks, as Perform reads them; the window of each must be alone on screen.
QStringList Steps()
{
    QStringList steps = {"TForm1.Button3", "TForm3.Button1", "TForm1.Button1"};
    // Both answers, on items of every scale.
    for (int no = 1; no <= ItemCount; ++no)
        steps << (no % 3 == 0 ? "TForm2.RadioButton2" : "TForm2.RadioButton1") << "TForm2.Button1";
    steps << "TForm4.Button1"
          << "TForm5.Button1"
          << "TForm6.Button1"
          << "TForm7.Button2"
          << "TForm6.Button2"
          << "TForm5.Button2"
          << "TForm4.Button1"
          << "TForm5.Button1"
          << "TForm6.Button1"
          << "TForm7.Button1";
    return steps;
}

} // namespace

int main(int argc, char *argv[])
{
    int toolkitArgc = argc > 0 ? 1 : 0;
    QApplication toolkit(toolkitArgc, argv);
    TApplication application;
    PrepareApplication(application);

    const QStringList steps = Steps();
    qsizetype done = 0;
    QString failure;
    QTimer driver;
    driver.setInterval(0);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        if (Application->Terminated())
            return;
        if (done == steps.size()) {
            failure = QStringLiteral("the program went on after «Выход»");
        } else {
            const QString &step = steps[done];
            const QString form = step.section('.', 0, 0);
            const QStringList visible = VisibleForms();
            if (visible == QStringList{form}) {
                failure = Perform(step);
                if (failure.isEmpty()) {
                    ++done;
                    return;
                }
            } else {
                failure = QStringLiteral("step %1 wants %2 alone on screen, but there is: %3")
                              .arg(done + 1)
                              .arg(form, visible.join(", "));
            }
        }
        driver.stop();
        Application->Terminate();
    });
    driver.start();

    const int status = application.Run();
    if (failure.isEmpty() && status != 0)
        failure = QStringLiteral("the event loop ended with status %1").arg(status);
    if (failure.isEmpty() && done != steps.size())
        failure = QStringLiteral("the run ended after %1 of %2 steps").arg(done).arg(steps.size());
    if (!failure.isEmpty()) {
        std::fprintf(stderr, "FAIL: %s\n", qPrintable(failure));
        return 1;
    }
    std::printf("whole run: %lld clicks, ended by «Выход» with status 0\n", qint64(steps.size()));
    return 0;
}
