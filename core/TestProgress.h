// SPDX-FileCopyrightText: 2026-2027 The Temperament developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>

// The state of the one test a run administers. All zero until StartTest.
struct TTestState {
    // The item on view, 1 to ItemCount, while a test is in progress; one past
    // the last item once it is complete, so that no answer can follow.
    std::int32_t QuestionNo = 0;
    std::int32_t ScoreE = 0; // keyed answers on extraversion items
    std::int32_t ScoreN = 0; // keyed answers on neuroticism items
    std::int32_t ScoreL = 0; // keyed answers on lie items
};

// Begins afresh at item 1 with all scores zero, whatever came before.
void StartTest(TTestState &state);

// Scores the answer to the current item ("Да" when yes is true) and moves on.
// Returns true when that was the last item: the scores are then final and
// already include this answer. With no test in progress (none started, or
// the last item answered) the answer is refused: nothing changes, and the
// result says whether a test is complete.
bool SubmitAnswer(TTestState &state, bool yes);
