#pragma once

#include "TestProgress.h"

// The one test of the run. The question screen starts and feeds it; the
// result screens read its final scores.
extern TTestState TestState;
