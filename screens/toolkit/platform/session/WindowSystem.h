// SPDX-FileCopyrightText: 2026-2027 The Temperament developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Chooses the window system before the toolkit starts: the session's X
// server wherever there is one and the user has named no platform of their
// own, native Wayland only where there is none, and no Wayland at all where
// no compositor can be reached: with no runtime folder, a socket not named by
// its full path. Runs once the runtime folder is settled (Session.h).
//
// For every Qt release: Qt 6.4 and 6.8 alike take native Wayland in a
// Wayland session, and libwayland, under both, says on the error output that
// it lacks a runtime folder when Qt asks it for a compositor it cannot find.
void PreferX11WhereThere();
