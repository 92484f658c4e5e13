// SPDX-FileCopyrightText: 2026-2027 The Temperament developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>

class QWidget;

// Keeps a window that a hand-over has just shown from acting on the mouse
// until the mouse has been quiet for the platform's double-click interval.
// The result windows have their right-hand buttons in one spot, so the rest
// of a hurried double click, of a burst of clicks or of a hand clicking on
// and on would otherwise land on a window its user has not yet seen: a
// result skipped, or the program ended before anyone read it. Mouse presses,
// releases and double clicks on the window and its controls are dropped
// until a press comes a whole interval after the hand-over and after the
// press before it; that press acts at once. Keys are let through.
//
// The interval runs in the input's own clock, the time stamp its events
// carry, from the input that handed over and from each press since, on any
// window of the program. A click made in the interval is dropped even when
// the program was too busy to take it until later; a window shown by no
// input at all (the first, at start-up) holds nothing.
class TPressHold : public QObject {
public:
    explicit TPressHold(QWidget *window);

    // At each show of the window, once it is on its way to the screen.
    void Start();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool Holds(unsigned long timestamp) const;

    QWidget *Window;
    bool Watching = false;
    bool Holding = false;
    unsigned long From = 0;
};
