// SPDX-FileCopyrightText: 2026-2027 The Temperament developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class TApplication;

// Everything start-up does between initialising the toolkit and running the
// event loop: the test state cleared, the title, the icon, the seven
// windows, hidden, in order, and the one face they all show their texts in:
// the intro now, the six others as soon as the intro is shown
// (TApplication::ShowMainForm) where there is no face to settle.
void PrepareApplication(TApplication &application);
