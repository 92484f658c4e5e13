#include "TestProgress.h"

#include "ItemBank.h"

void StartTest(TTestState &state)
{
    state = TTestState{.QuestionNo = 1};
}

bool SubmitAnswer(TTestState &state, bool yes)
{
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
    if (state.QuestionNo == ItemCount)
        return true;
    ++state.QuestionNo;
    return false;
}
