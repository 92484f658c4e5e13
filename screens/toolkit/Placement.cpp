// SPDX-FileCopyrightText: 2026-2027 The Temperament developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Placement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

void TPlacement::ReturnWhereHidden(QWidget *window)
{
    // Once the window is withdrawn, some window managers (metacity, mutter)
    // hand it back to the root window with its client area where their frame
    // stood, and Qt takes that for the window's place: shown from there the
    // window would come back higher by the height of its title bar, every
    // time. Asking again for the place it had when hidden puts it back
    // exactly there on every window manager.
    const QPoint hiddenAt = HiddenAt.value(window);
    if (window->geometry().topLeft() != hiddenAt)
        window->setGeometry(QRect(hiddenAt, window->size()));
}

void TPlacement::NoteHidden(QWidget *window)
{
    HiddenAt.insert(window, window->geometry().topLeft());
}

void TPlacement::AskFrame(QWidget *window)
{
#ifdef Q_OS_WIN
    Q_UNUSED(window);
#else
    // Asked once: the answer serves every window after the first.
    if (KnownFrame.isNull() && !FrameQuestion)
        FrameQuestion.emplace(window);
#endif
}

void TPlacement::Centre(QWidget *window)
{
#ifdef Q_OS_WIN
    // Windows draws the frame itself and knows it as soon as the window
    // exists, as now. Under Wine a side drawn by the window manager can come
    // back as -1: taken as none.
    if (KnownFrame.isNull() && window->windowHandle()) {
        const QMargins frame = window->windowHandle()->frameMargins();
        KnownFrame = QMargins(qMax(frame.left(), 0), qMax(frame.top(), 0), qMax(frame.right(), 0),
                              qMax(frame.bottom(), 0));
    }
#else
    // On X11 the window manager can be asked for the frame before the first
    // window is mapped; one that answers spares the first window the move
    // by half its title bar once its frame shows.
    if (KnownFrame.isNull() && FrameQuestion) {
        if (const std::optional<QMargins> frame = FrameQuestion->Answer())
            KnownFrame = *frame;
        FrameQuestion.reset();
    }
#endif
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QSize size = window->size();
    const QSize outer = size.grownBy(KnownFrame);
    const QPoint frameTopLeft(area.x() + (area.width() - outer.width()) / 2,
                              area.y() + (area.height() - outer.height()) / 2);
    // The client area is placed, not the frame: a window that has never been
    // mapped does not know its frame yet, and Qt would take it as none.
    window->setGeometry(QRect(frameTopLeft + QPoint(KnownFrame.left(), KnownFrame.top()), size));
    // Centred before the frame was known: to be centred again by it.
    if (KnownFrame.isNull())
        window->installEventFilter(this);
    else
        window->removeEventFilter(this);
}

bool TPlacement::eventFilter(QObject *watched, QEvent *event)
{
    // The window manager frames a window only after it is mapped, and Qt
    // learns the frame some time later without telling anyone: look again
    // on every event that may follow it until a frame with a title bar shows.
    auto *window = static_cast<QWidget *>(watched);
    if (!window->windowHandle())
        return false;
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::WindowActivate:
    case QEvent::ActivationChange:
    case QEvent::Paint:
    case QEvent::UpdateRequest: {
        // Qt's own reading tells when the frame shows, at no cost; but Qt
        // takes the frame from _NET_FRAME_EXTENTS alone, which is not always
        // the frame the window manager draws, so the X server is asked then.
        const QMargins told = window->windowHandle()->frameMargins();
        if (told.top() <= 0)
            break;
        const QMargins margins = MappedFrame(window).value_or(told);
        if (margins.top() > 0 && margins.left() >= 0 && margins.right() >= 0 &&
            margins.bottom() >= 0) {
            KnownFrame = margins;
            Centre(window);
        }
        break;
    }
    default:
        break;
    }
    return false;
}
