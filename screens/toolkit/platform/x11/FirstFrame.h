// SPDX-FileCopyrightText: 2026-2027 The Temperament developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QWidget;

// Hands the X server a window's finished picture before the window is mapped,
// as the window's background, so that the first frame the screen shows of it
// is that picture rather than black, garbage or what was there before, which
// the server would otherwise show until the toolkit's first paint arrives.
// Call it while the window is being shown, once its contents are set;
// elsewhere than on X11 it does nothing.
//
// For Qt 6.4 and Qt 6.8 alike: the xcb platform of both creates a window with
// no background (XCB_BACK_PIXMAP_NONE) and paints it only once the server has
// reported it exposed, after the map.
void ShowFinishedPictureAtMap(QWidget *window);

// Hands the server the window's picture anew, once Qt has painted a change
// to it. While the window is shown the server keeps a picture, for the window
// manager may expose the window afresh after the map (KWin does, as it frames
// it), and an exposed part would be black until Qt painted it again; and an
// uncovered part shows that picture until the program repaints, so it must
// be the one the window shows now, not the one it was shown with.
void RenewFinishedPicture(QWidget *window);

// Lets the server drop that picture once the window is hidden.
void ForgetFinishedPicture(QWidget *window);
