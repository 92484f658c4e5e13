// SPDX-FileCopyrightText: 2026-2027 The Temperament developers
// SPDX-License-Identifier: GPL-3.0-or-later

/* The X client both xmapwatch tools stand on: it launches the program and,
 * on the shared window tracker (tests/xtracker), waits for what the program
 * does on the X server: a window of it becoming viewable, a press handled, a
 * caption changed, a window repainted. It watches the display from before the
 * program exists. */
#ifndef XMAPWATCH_WATCH_H
#define XMAPWATCH_WATCH_H

#include "tracker.h"

#include <spawn.h>
#include <sys/types.h>

enum { TitleSize = 256 };

/* What the watcher has counted so far, for a tool to wait on. */
typedef struct {
    xcb_window_t shown; /* the window of ours that became viewable last, or none */
    unsigned userTimes; /* _NET_WM_USER_TIME changes: a press handled */
    unsigned titles;    /* caption changes of the window given to watch_title() */
    unsigned damages;   /* damage reports of the windows given to watch_damage() */
} TCounts;

extern pid_t child;
extern TCounts counts;

/* Connects to the display and watches it. */
void watch_open(void);

/* child.c: starts a program; the one kept as the child is the one whose
 * windows count, and which the watcher takes down with it when interrupted. */
pid_t spawn(char **argv, const posix_spawn_file_actions_t *actions);
/* Starts the program under watch as the child. */
void spawn_child(char **program);
void end_child(void);
void take_child_along(void);

void watch_title(xcb_window_t window);
/* Damage reports: set up once, before the timing starts, then per window. */
void open_damage(void);
void watch_damage(xcb_window_t window);

/* Takes the server's events in until done(context) holds, and returns when the
 * event that made it hold was taken from the queue; fails at the deadline, or
 * when the child ends first. With done NULL, takes events in until the
 * deadline and returns then. */
double pump(double deadline, bool (*done)(const void *context), const void *context);
/* The next window of ours, other than `not`, that becomes viewable; *at is when. */
xcb_window_t wait_viewable(double deadline, xcb_window_t not, double *at);
/* Waits until *counter exceeds `than`; returns when it did. */
double wait_count(const unsigned *counter, unsigned than, double deadline);

void title_of(xcb_window_t id, char *title);
void client_origin(xcb_window_t id, int *x, int *y);

#endif
