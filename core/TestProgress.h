#pragma once

#include <cstdint>

// The state of the one test a run administers. All zero until StartTest.
struct TTestState {
    std::int32_t QuestionNo = 0; // the item on view, 1 to ItemCount
    std::int32_t ScoreE = 0;     // keyed answers on extraversion items
    std::int32_t ScoreN = 0;     // keyed answers on neuroticism items
    std::int32_t ScoreL = 0;     // keyed answers on lie items
};

// Begins afresh at item 1 with all scores zero, whatever came before.
void StartTest(TTestState &state);

// Scores the answer to the current item ("Да" when yes is true) and moves on.
// Returns true when that was the last item: the scores are then final and
// already include this answer.
bool SubmitAnswer(TTestState &state, bool yes);
