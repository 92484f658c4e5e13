// SPDX-FileCopyrightText: 2026-2027 The Temperament developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The rules of the program, checked after every event of a random session.

#include <QString>
#include <QStringList>

#include <optional>

class TWatchedRun;

// The question screen as it stood just before an event, and the windows.
struct TBefore {
    bool Asking = false;
    int QuestionNo = 0;
    int Answer = -1; // 1 "Да", 0 "Нет", -1 none chosen
    int QuestionShows = 0;
    QStringList Visible;
    bool Ended = false;
    // The event is a click that comes after a hand-over before the mouse
    // has been quiet for the double-click interval: it must fall on nothing.
    bool Held = false;
};

TBefore Snapshot(TWatchedRun &run);

struct TBroken {
    QString Check; // the rule's name
    QString Detail;
};

// Follows the run over the event just done, then checks the rules in turn;
// the first broken one, if any. Each answer counted adds one to *answers.
std::optional<TBroken> CheckRules(TWatchedRun &run, const TBefore &before, int *answers);
