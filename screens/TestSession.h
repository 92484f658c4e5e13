// SPDX-FileCopyrightText: 2026-2027 The Temperament developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "TestProgress.h"

// The one test of the run. The question screen starts and feeds it; the
// result screens read its final scores.
extern TTestState TestState;
