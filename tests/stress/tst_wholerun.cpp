// One whole run of the program, started as main() starts it and driven from
// inside its own event loop, one click per turn of the loop so that every
// window is laid out and painted as on a desktop: the About box and back, the
// intro's "Да", sixty answers, the four results forward, back and forward
// again, then "Выход". The memory checkers run this; on its own it checks
// that the loop ends, with status 0, once "Выход" asks for the end.

#include "../screens/Run.h"

#include "ItemBank.h"
#include "Startup.h"
#include "toolkit/Application.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <vector>

namespace {

struct TStep {
    QString Form; // the one window that must be on screen
    QString Control;
};

std::vector<TStep> Steps()
{
    std::vector<TStep> steps = {
        {"TForm1", "Button3"}, {"TForm3", "Button1"}, {"TForm1", "Button1"}};
    // Both answers, on items of every scale.
    for (int no = 1; no <= ItemCount; ++no) {
        steps.push_back({"TForm2", no % 3 == 0 ? "RadioButton2" : "RadioButton1"});
        steps.push_back({"TForm2", "Button1"});
    }
    const std::vector<TStep> results = {
        {"TForm4", "Button1"}, {"TForm5", "Button1"}, {"TForm6", "Button1"}, {"TForm7", "Button2"},
        {"TForm6", "Button2"}, {"TForm5", "Button2"}, {"TForm4", "Button1"}, {"TForm5", "Button1"},
        {"TForm6", "Button1"}, {"TForm7", "Button1"}};
    steps.insert(steps.end(), results.begin(), results.end());
    return steps;
}

} // namespace

int main(int argc, char *argv[])
{
    int toolkitArgc = argc > 0 ? 1 : 0;
    QApplication toolkit(toolkitArgc, argv);
    TApplication application;
    PrepareApplication(application);

    const std::vector<TStep> steps = Steps();
    std::size_t done = 0;
    QString failure;
    QTimer driver;
    driver.setInterval(0);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        if (Application->Terminated())
            return;
        if (done == steps.size()) {
            failure = QStringLiteral("the program went on after «Выход»");
        } else {
            const TStep &step = steps[done];
            const QStringList visible = VisibleForms();
            if (visible == QStringList{step.Form}) {
                Click(step.Form, step.Control);
                ++done;
                return;
            }
            failure = QStringLiteral("step %1 wants %2 alone on screen, but there is: %3")
                          .arg(done + 1)
                          .arg(step.Form, visible.join(", "));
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
    std::printf("whole run: %zu clicks, ended by «Выход» with status 0\n", steps.size());
    return 0;
}
