// SPDX-FileCopyrightText: 2026-2027 The Temperament developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/x11/FrameExtents.h"

#include <QHash>
#include <QMargins>
#include <QObject>
#include <QPoint>

#include <optional>

class QEvent;
class QWidget;

// Where the program's windows stand on screen: each is centred, frame and
// title bar included, on the primary screen on its first show, and comes
// back exactly where it was hidden on every later one. The frame the window
// manager draws is learnt once and serves every window after: on Windows and
// from an X11 window manager that answers a request for it, before the first
// window is mapped; otherwise once the first window has been on screen.
//
// For Qt 6.4 and Qt 6.8 alike: neither centres a window by its frame, nor
// tells when it has learnt the frame after the map; and both take for a
// window's place the one metacity and mutter give it back with once it is
// withdrawn (ReturnWhereHidden).
class TPlacement : public QObject {
public:
    // As early as the first window's show begins: the window manager's
    // answer comes while the window's picture is being made.
    void AskFrame(QWidget *window);
    // Before the window is drawn on its first show.
    void Centre(QWidget *window);
    // Before the window is drawn on every later show.
    void ReturnWhereHidden(QWidget *window);
    void NoteHidden(QWidget *window);

protected:
    // The events of a window centred before the frame was known: until its
    // frame shows, each may be the one after which Qt knows the frame, and
    // the window is centred again by it.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QMargins KnownFrame;
    std::optional<TFrameQuestion> FrameQuestion;
    // Where each window's client area stood, as the window manager last
    // reported it, when the window was hidden.
    QHash<const QWidget *, QPoint> HiddenAt;
};
