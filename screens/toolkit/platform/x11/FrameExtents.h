// SPDX-FileCopyrightText: 2026-2027 The Temperament developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QMargins>

#include <cstdint>
#include <optional>

class QWidget;

// The frame the window manager will draw round a window not yet mapped, as it
// answers when asked beforehand (X11's _NET_REQUEST_FRAME_EXTENTS). The
// question is put as soon as the window exists and the answer read as late as
// possible, so that the window manager answers while the program works on.
// Reading waits a short, bounded while; there is no answer when the window
// manager does not offer it or does not answer in time, or elsewhere than on
// X11. mutter answers with every side 0 from 44 on (Debian 13 has 48), since
// its frames are drawn by a client of its own that has made none yet, which
// the placement takes for no answer.
//
// For Qt 6.4 and Qt 6.8 alike: neither asks the window manager before the
// map; both learn a window's frame only once the window manager has framed it.
class TFrameQuestion {
public:
    explicit TFrameQuestion(QWidget *window);
    std::optional<QMargins> Answer() const;

private:
    std::uint32_t Window = 0;
    std::uint32_t ExtentsAtom = 0;
    qreal Scale = 1.0;
};

// The frame round a window now on screen, in the toolkit's pixels, as the X
// server holds it: _NET_FRAME_EXTENTS, unless the window manager's own frame
// window shows each side of it larger by one whole factor, as KWin 5.27 on
// Wayland does when X11 programs scale themselves: it tells the frame in its
// logical pixels while it draws it in the X server's. None before the window
// manager has framed the window, or elsewhere than on X11.
std::optional<QMargins> MappedFrame(QWidget *window);
