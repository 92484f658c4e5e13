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
};

// The same seed gives the same events with any compiler.
std::vector<TEvent> RandomEvents(quint64 seed, int count);

// Does the event to whatever window is on screen now, as its user would, and
// says in words what it did.
QString Apply(const TEvent &event);

// The program's window on screen; the first by name if there are more.
QWidget *VisibleForm();
