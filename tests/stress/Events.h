// SPDX-FileCopyrightText: 2026-2027 The Temperament developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The random input: what a person at the desk does, drawn from a seed, and
// what each thing does to the window on screen.

#include <QString>
#include <Qt>

#include <cstdint>
#include <vector>

class QWidget;

// One thing a person at the desk does. What it lands on is settled only when
// it is done, from the window showing then, so that any subsequence of a
// session is a session too: that is what lets a failing one be cut down.
enum class TAction { ClickControl, ClickAnywhere, Key, Close, TaskbarClose };

struct TEvent {
    TAction Action = TAction::Key;
    Qt::Key Key = Qt::Key_unknown;
    Qt::KeyboardModifiers Modifiers;
    std::uint32_t Pick = 0; // which control of the window, modulo their number
    std::uint16_t X = 0;    // the point, in 65536ths of the target's width
    std::uint16_t Y = 0;    // and of its height
    std::uint16_t Gap = 0;  // ms since the event before: hurried or not
};

// The session's clock, on which QTest stamps mouse events, in ms. It runs by
// the events' gaps alone, so that a replay meets the same hand-over holds.
struct TClock {
    int Now = 0;
    // The press and release of the last click.
    int Pressed = 0;
    int Released = 0;
};

// The same seed gives the same events with any compiler.
std::vector<TEvent> RandomEvents(quint64 seed, int count);

// Does the event to whatever window is on screen now, as its user would, at
// its time on the clock, and says in words what it did.
QString Apply(const TEvent &event, TClock &clock);

// Whether the event is a click: the kind whose press a window shown just
// before may drop.
bool IsClick(const TEvent &event);

// The program's window on screen; the first by name if there are more.
QWidget *VisibleForm();
