// SPDX-FileCopyrightText: 2026-2027 The Temperament developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A session: random events played on the real windows from a fresh start of
// the program, a new run after each end, with the rules checked after every
// event.

#include "Events.h"

#include <QStringList>

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class TWatchedRun;

struct TFailure {
    std::size_t Index; // of the event after which the check failed
    QString Check;
    QString Detail;
};

// What a play notes down beside its checks, when asked.
struct TRecord {
    QStringList Trace; // what each event did, in words
    // How far the events got, for the summary of a seed.
    int Runs = 0;
    int Answers = 0;
    int Completed = 0;
    int Held = 0; // clicks that came too soon after a hand-over
    std::map<QString, int> Shows;
};

class TSession {
public:
    TSession();
    ~TSession();

    // Plays the events, stopping at the first failure.
    std::optional<TFailure> Play(const std::vector<TEvent> &events, TRecord *record = nullptr);

private:
    void StartRun();
    void Tally();
    std::optional<QString> BringToFront();

    std::unique_ptr<TWatchedRun> Current;
    TClock Clock;
    TRecord *Record = nullptr;
};

// Cuts a failing session down while the same check still fails, until no
// event can be left out or the deadline comes.
std::vector<TEvent> CutDown(TSession &session, std::vector<TEvent> events, const QString &check,
                            std::chrono::steady_clock::time_point deadline);
