// SPDX-FileCopyrightText: 2026-2027 The Temperament developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What one press of "Далее >>" costs in-process: the click through QTest,
// which runs the question screen's handler, and then the repaint that it
// causes, each timed on its own, for every one of the 60 items.
//
//   temperament_press [--passes N]   N runs of 60 items (default 6); odd runs
//                                    let the posted update requests paint what
//                                    the handler made dirty, even runs repaint
//                                    the whole window with QWidget::repaint()
//   temperament_press --startup      start-up until the intro is exposed, and
//                                    out: for profiling start-up
//       --stay                       ... then the event loop, until killed
//
// Runs are made as at start-up, each with windows of its own.

#include "Startup.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit4.h"
#include "toolkit/Application.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QStyleHints>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

QAbstractButton *ButtonOf(QWidget *form, const char *name)
{
    auto *button = form->findChild<QAbstractButton *>(QString::fromLatin1(name));
    if (!button) {
        std::fprintf(stderr, "no %s on %s\n", name, qPrintable(form->objectName()));
        std::exit(1);
    }
    return button;
}

// A window just shown takes no click for the double-click interval; each
// click comes that long after the last on QTest's mouse clock, as a person's.
void Click(QAbstractButton *button)
{
    QTest::lastMouseTimestamp += QGuiApplication::styleHints()->mouseDoubleClickInterval();
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

// Whatever the last input left to do, paints included, is done before the
// next measurement starts.
void Settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// Counts the paint events a window and its controls receive.
class PaintCounter : public QObject {
public:
    int Paints = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++Paints;
        return QObject::eventFilter(watched, event);
    }
};

struct Samples {
    std::vector<double> Click, Paint, Press;
    std::vector<int> Item;
    int Paints = 0;
};

void OneRun(Samples &samples, bool fullRepaint)
{
    TApplication application;
    PrepareApplication(application);
    application.ShowMainForm();
    if (!QTest::qWaitForWindowExposed(Form1))
        std::exit(1);
    Settle();
    Click(ButtonOf(Form1, "Button1"));
    if (!QTest::qWaitForWindowExposed(Form2))
        std::exit(1);
    Settle();

    QAbstractButton *yes = ButtonOf(Form2, "RadioButton1");
    QAbstractButton *next = ButtonOf(Form2, "Button1");
    PaintCounter counter;
    qApp->installEventFilter(&counter);
    for (int no = 1; no <= 60; ++no) {
        Click(yes);
        Settle();
        counter.Paints = 0;
        const Clock::time_point start = Clock::now();
        Click(next);
        const Clock::time_point clicked = Clock::now();
        QWidget *shown = no < 60 ? static_cast<QWidget *>(Form2) : Form4;
        if (fullRepaint)
            shown->repaint();
        else
            QCoreApplication::sendPostedEvents();
        const Clock::time_point painted = Clock::now();
        samples.Click.push_back(MsSince(start, clicked));
        samples.Paint.push_back(MsSince(clicked, painted));
        samples.Press.push_back(MsSince(start, painted));
        samples.Item.push_back(no);
        samples.Paints += counter.Paints;
        Settle();
    }
    qApp->removeEventFilter(&counter);
    if (!Form4->isVisible()) {
        std::fprintf(stderr, "the result window is not up after 60 answers\n");
        std::exit(1);
    }
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double Worst(const std::vector<double> &values)
{
    return *std::max_element(values.begin(), values.end());
}

void Report(const char *variant, const Samples &s)
{
    const auto worst = std::max_element(s.Press.begin(), s.Press.end());
    // Item 60 shows the first result window instead of the next item.
    std::vector<double> questionsOnly;
    for (size_t i = 0; i < s.Press.size(); ++i)
        if (s.Item[i] < 60)
            questionsOnly.push_back(s.Press[i]);
    std::printf("variant=%s presses=%zu click_median_ms=%.4f click_worst_ms=%.4f "
                "paint_median_ms=%.4f paint_worst_ms=%.4f press_median_ms=%.4f "
                "press_worst_ms=%.4f worst_item=%d press_worst_1to59_ms=%.4f "
                "paints_per_press=%.1f\n",
                variant, s.Press.size(), Median(s.Click), Worst(s.Click), Median(s.Paint),
                Worst(s.Paint), Median(s.Press), *worst, s.Item[size_t(worst - s.Press.begin())],
                Worst(questionsOnly), double(s.Paints) / double(s.Press.size()));
}

int StartUp(bool stay)
{
    TApplication application;
    PrepareApplication(application);
    application.ShowMainForm();
    if (!QTest::qWaitForWindowExposed(Form1))
        return 1;
    return stay ? QApplication::exec() : 0;
}

} // namespace

int main(int argc, char *argv[])
{
    int passes = 6;
    bool startUp = false;
    bool stay = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--startup") == 0)
            startUp = true;
        else if (std::strcmp(argv[i], "--stay") == 0)
            stay = true;
        else if (std::strcmp(argv[i], "--passes") == 0 && i + 1 < argc)
            passes = std::max(1, std::stoi(argv[++i]));
    }
    int toolkitArgc = 1;
    QApplication toolkit(toolkitArgc, argv);
    if (startUp)
        return StartUp(stay);

    Samples posted, full;
    for (int pass = 0; pass < passes; ++pass)
        OneRun(pass % 2 == 0 ? posted : full, pass % 2 == 1);
    Report("posted", posted);
    if (!full.Press.empty())
        Report("full", full);
    return 0;
}
