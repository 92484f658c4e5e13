// SPDX-FileCopyrightText: 2026-2027 The Temperament developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// One run of the program under random input, from start-up to the end and a
// few events past it, with what the rules need to remember of it.

#include "Run.h"

#include <array>
#include <map>
#include <optional>

// Counts the shows of each window, and notes any that comes after the end
// was asked for.
class TShowWatch : public QObject {
public:
    std::map<QString, int> Shows;
    int AllShows = 0;
    QString ShownAfterEnd;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && !event->spontaneous()) {
            ++Shows[watched->objectName()];
            ++AllShows;
            if (Application && Application->Terminated() && ShownAfterEnd.isEmpty())
                ShownAfterEnd = watched->objectName();
        }
        return false;
    }
};

// The run and what the rules have seen of it so far.
class TWatchedRun {
public:
    TWatchedRun()
    {
        for (QWidget *form : QApplication::topLevelWidgets())
            if (form->objectName().startsWith("TForm"))
                form->installEventFilter(&Watch);
    }

    TShowWatch Watch; // declared first, so it outlives the windows
    TRun Run;
    bool Ended = false;
    int EventsSinceEnd = 0;
    QStringList VisibleAtEnd;
    bool Completed = false;
    std::array<int, 3> Expected{}; // the scores the answers given so far earn
    std::map<QString, QString> FirstContent;
    // While the window shown by the last hand-over holds the mouse: the time
    // stamp of the input that handed over, the release of a click or 0 for a
    // key, which QTest stamps so.
    std::optional<int> HoldFrom;
    // The press of the latest click of the run.
    std::optional<int> LastPress;
};
