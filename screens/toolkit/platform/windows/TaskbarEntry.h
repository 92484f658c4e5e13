// SPDX-FileCopyrightText: 2026-2027 The Temperament developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWindow>

#include <vector>

class QWidget;

// Windows only. The program's one taskbar button, with the application's
// title and icon whichever window is up: a window of its own, shown but of
// no size, that owns every window of ours, for on Windows an owned window
// has no button of its own. Through the button the user minimises and
// restores the program (Windows hides and shows the owned windows with
// it), brings it to the front, or closes it, which ends the program at once
// (TApplication::Terminate), whichever window is up.
class TTaskbarEntry : public QWindow {
public:
    explicit TTaskbarEntry(const QString &title);
    // Every window of ours, as it is created.
    void Own(QWidget *form);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::vector<QWidget *> Forms;
};
