// SPDX-FileCopyrightText: 2026-2027 The Temperament developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Events.h"

#include "Run.h"

#include <QKeySequence>

#include <array>
#include <random>

namespace {

struct TKeyChoice {
    Qt::Key Key;
    Qt::KeyboardModifier Modifier;
    int Weight;
};

constexpr std::array<TKeyChoice, 10> Keys = {{
    {Qt::Key_Tab, Qt::NoModifier, 9},
    {Qt::Key_Tab, Qt::ShiftModifier, 3},
    {Qt::Key_Space, Qt::NoModifier, 8},
    {Qt::Key_Return, Qt::NoModifier, 6},
    {Qt::Key_Enter, Qt::KeypadModifier, 2},
    {Qt::Key_Escape, Qt::NoModifier, 3},
    {Qt::Key_Up, Qt::NoModifier, 3},
    {Qt::Key_Down, Qt::NoModifier, 3},
    {Qt::Key_Left, Qt::NoModifier, 2},
    {Qt::Key_Right, Qt::NoModifier, 2},
}};

// The mix, in ten-thousandths; the rest are keys. Close requests are rare
// enough that most tests get through all sixty items to the results.
constexpr int ClickControlShare = 5500;
constexpr int ClickAnywhereShare = 1200;
constexpr int CloseShare = 4;
constexpr int TaskbarCloseShare = 2;

// Up to this long between two events, evenly: a hurried hand and a slow one,
// on either side of a double-click interval.
constexpr int LongestGap = 1000;
constexpr int PressLasts = 30; // ms from a press to its release

} // namespace

// Only the bits of mt19937_64 are fixed by the standard, not the
// distributions, so the draws are made from them directly: a seed gives the
// same events with any compiler.
std::vector<TEvent> RandomEvents(quint64 seed, int count)
{
    std::mt19937_64 random(seed);
    auto below = [&](std::uint64_t bound) { return int(random() % bound); };
    int keyWeights = 0;
    for (const TKeyChoice &choice : Keys)
        keyWeights += choice.Weight;

    std::vector<TEvent> events(static_cast<std::size_t>(count));
    for (TEvent &event : events) {
        int roll = below(10000);
        if ((roll -= ClickControlShare) < 0)
            event.Action = TAction::ClickControl;
        else if ((roll -= ClickAnywhereShare) < 0)
            event.Action = TAction::ClickAnywhere;
        else if ((roll -= CloseShare) < 0)
            event.Action = TAction::Close;
        else if ((roll -= TaskbarCloseShare) < 0)
            event.Action = TAction::TaskbarClose;
        else
            event.Action = TAction::Key;
        int keyRoll = below(std::uint64_t(keyWeights));
        for (const TKeyChoice &choice : Keys) {
            if ((keyRoll -= choice.Weight) < 0) {
                event.Key = choice.Key;
                event.Modifiers = choice.Modifier;
                break;
            }
        }
        event.Pick = std::uint32_t(random());
        event.X = std::uint16_t(random());
        event.Y = std::uint16_t(random());
        event.Gap = std::uint16_t(random() % LongestGap);
    }
    return events;
}

namespace {

QString KeyName(const TEvent &event)
{
    QString name = QKeySequence(event.Key).toString();
    if (event.Modifiers & Qt::ShiftModifier)
        name.prepend("Shift+");
    if (event.Modifiers & Qt::KeypadModifier)
        name.append(" (keypad)");
    return name;
}

// The controls of a window as its design names them, without the toolkit's
// own parts inside them (scroll bars, viewports).
QList<QWidget *> DesignControls(QWidget *form)
{
    QList<QWidget *> controls;
    for (QWidget *child : form->findChildren<QWidget *>())
        if (child->isVisible() && !child->objectName().isEmpty() &&
            !child->objectName().startsWith("qt_"))
            controls << child;
    return controls;
}

QString ControlAt(QWidget *form, QPoint point)
{
    QWidget *widget = form->childAt(point);
    while (widget && (widget->objectName().isEmpty() || widget->objectName().startsWith("qt_")))
        widget = widget->parentWidget();
    if (!widget)
        return QStringLiteral("the window itself");
    QString name = widget->objectName();
    if (auto *button = qobject_cast<QAbstractButton *>(widget))
        name +=
            QStringLiteral(" «%1»%2").arg(button->text(), button->isEnabled() ? "" : " (disabled)");
    return name;
}

} // namespace

QWidget *VisibleForm()
{
    const QStringList visible = VisibleForms();
    return visible.isEmpty() ? nullptr : FormNamed(visible.front());
}

bool IsClick(const TEvent &event)
{
    return event.Action == TAction::ClickControl || event.Action == TAction::ClickAnywhere;
}

QString Apply(const TEvent &event, TClock &clock)
{
    clock.Now += event.Gap;
    QWidget *form = VisibleForm();
    switch (event.Action) {
    case TAction::ClickControl:
    case TAction::ClickAnywhere: {
        if (!form)
            return QStringLiteral("click, with no window on screen");
        QRect area = form->rect();
        if (event.Action == TAction::ClickControl) {
            const QList<QWidget *> controls = DesignControls(form);
            if (!controls.isEmpty()) {
                QWidget *control = controls[qsizetype(event.Pick % controls.size())];
                area = QRect(control->mapTo(form, QPoint(0, 0)), control->size());
            }
        }
        const QPoint point(area.left() + int(event.X * std::int64_t(area.width()) / 65536),
                           area.top() + int(event.Y * std::int64_t(area.height()) / 65536));
        const QString target = ControlAt(form, point);
        clock.Pressed = clock.Now;
        clock.Released = clock.Now += PressLasts;
        ClickAt(form->windowHandle(), point, clock.Pressed, clock.Released);
        return QStringLiteral("%1: click at (%2, %3) on %4")
            .arg(form->objectName())
            .arg(point.x())
            .arg(point.y())
            .arg(target);
    }
    case TAction::Key: {
        QWidget *target = QApplication::focusWidget();
        if (!target)
            target = QApplication::activeWindow();
        if (!target)
            target = form;
        if (!target)
            return QStringLiteral("key %1, with no window on screen").arg(KeyName(event));
        const QString name = target->isWindow()
                                 ? target->objectName()
                                 : target->window()->objectName() + "/" + target->objectName();
        QTest::keyClick(target, event.Key, event.Modifiers);
        return QStringLiteral("key %1 to %2").arg(KeyName(event), name);
    }
    case TAction::Close:
        if (form) {
            form->close();
            return QStringLiteral("%1: close box").arg(form->objectName());
        }
        [[fallthrough]];
    case TAction::TaskbarClose:
        // The task bar entry ends the program at once, whichever window is up.
        Application->Terminate();
        return QStringLiteral("close from the task bar");
    }
    return {};
}
