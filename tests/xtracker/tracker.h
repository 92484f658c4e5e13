// SPDX-FileCopyrightText: 2026-2027 The Temperament developers
// SPDX-License-Identifier: GPL-3.0-or-later

/* Follows the program's top-level windows as the X server reports them, from
 * before the program exists: which windows are the program's, when one of
 * them, or the frame a window manager put round it, is mapped or unmapped,
 * and when it is viewable, that is on screen.
 *
 * A window of the program is one whose _NET_WM_PID is the pid followed, or
 * whose WM_CLASS class is the class followed. Under a reparenting window
 * manager the program's MapWindow is redirected: the manager puts the client
 * window into a frame of its own (a level or two down) and maps both. The
 * client is viewable once the client and its frame are both mapped. The
 * tracker subscribes to SubstructureNotify on the root window, and to
 * StructureNotify (and whatever more the tool asks for) on every child of the
 * root as it is created, so that the client's own MapNotify still reaches it
 * after the reparenting; a map that comes before that subscription is in
 * force reaches it as the frame's, or as the root's child's.
 *
 * The tool reads the server's events itself and hands each to track(). */
#ifndef XTRACKER_TRACKER_H
#define XTRACKER_TRACKER_H

#include "xclient.h"

#include <sys/types.h>

/* Connects and watches the display. Every top-level window is watched for
 * `window_events` beside its structure; with `existing`, the windows there
 * already are watched too. Returns once the watch is in force. */
void tracker_open(uint32_t window_events, bool existing);

/* Whose windows are the program's. */
void follow_pid(pid_t pid);
void follow_class(const char *wm_class);

/* What one event told of the program's windows. */
typedef struct {
    xcb_window_t mapped;   /* a window of the program whose map, or its frame's, this was */
    xcb_window_t unmapped; /* a window of the program that this unmapped */
} TNews;

/* Takes one event into account. Returns false for an event that is not the
 * tracker's (the tool's own to handle), with no news. A map may reach the
 * tracker up to three times (the window's own, as the root's child, and its
 * frame's): each brings the same news. */
bool track(const xcb_generic_event_t *event, TNews *news);

/* Whether the program's window is viewable and was not yet told so since it
 * was last unmapped: true once a showing. */
bool newly_viewable(xcb_window_t window);

/* The window manager's frame round the window: its ancestor that is a child of
 * the root window (the window itself when it has no frame), or XCB_NONE when
 * the window is gone. */
xcb_window_t frame_of(xcb_window_t window);

#endif
