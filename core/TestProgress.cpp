// SPDX-FileCopyrightText: 2026-2027 The Temperament developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TestProgress.h"

#include "ItemBank.h"

void StartTest(TTestState &state)
{
    state = TTestState{.QuestionNo = 1};
}

bool SubmitAnswer(TTestState &state, bool yes)
{
    // A second press queued behind the last one must not score item 60 again,
    // and before StartTest there is no item to score.
    if (state.QuestionNo < 1 || state.QuestionNo > ItemCount)
        return state.QuestionNo > ItemCount;
    const TItem &item = Items[state.QuestionNo];
    if (yes == item.KeyedYes) {
        switch (item.Scale) {
        case scExtraversion:
            ++state.ScoreE;
            break;
        case scNeuroticism:
            ++state.ScoreN;
            break;
        case scLie:
            ++state.ScoreL;
            break;
        }
    }
    ++state.QuestionNo;
    return state.QuestionNo > ItemCount;
}
