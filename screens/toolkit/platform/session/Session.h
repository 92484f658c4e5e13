// SPDX-FileCopyrightText: 2026-2027 The Temperament developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Gives the toolkit what a desktop session normally provides, where the
// session does not (an su, sudo or ssh -X session), so that it makes nothing
// itself: a private runtime folder of the user's that already exists, or
// none and a start-up that does without; and the session bus there is, or a
// definite "none". Runs before the application object.
//
// For every Qt release: the runtime folder is read by every library of the
// process (libwayland, libdbus, Qt), whatever Qt does. The start-up without
// one is for Qt before 6.8 (Debian 12's 6.4), whose start-up asks for a
// runtime folder and makes one where there is none; on Qt 6.8 (Debian 13) it
// is off, checked at run time, since one build runs on both.
void PrepareSessionForToolkit();
