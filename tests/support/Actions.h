// SPDX-FileCopyrightText: 2026-2027 The Temperament developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Run.h"

// One thing a user does, as the flow tests write it down: "Form.Control"
// clicks a control, "Form.close" is a close request to the window, and
// "answer:N" answers the next N questions "Да". Returns what stood in the
// way, or an empty string once it is done.
inline QString Perform(const QString &action)
{
    if (action.startsWith("answer:")) {
        const int count = action.mid(7).toInt();
        for (int no = 1; no <= count; ++no) {
            Click("TForm2", "RadioButton1");
            Click("TForm2", "Button1");
        }
        return {};
    }
    const QString form = action.section('.', 0, 0);
    const QString control = action.section('.', 1);
    QWidget *window = FormNamed(form);
    if (!window || !window->isVisible())
        return action + ": " + form + " is not on screen";
    if (control == "close") {
        window->close();
        return {};
    }
    if (!Control(form, control))
        return action + ": " + form + " has no " + control;
    Click(form, control);
    return {};
}

inline QString Perform(const QStringList &actions)
{
    for (const QString &action : actions)
        if (const QString failure = Perform(action); !failure.isEmpty())
            return failure;
    return {};
}
