/*
 * Defines the test state that start-up clears before it creates the windows.
 */
#include "TestSession.h"

TTestState TestState;
