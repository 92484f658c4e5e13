// SPDX-FileCopyrightText: 2026-2027 The Temperament developers
// SPDX-License-Identifier: GPL-3.0-or-later

/* Records what the screen shows of each window of the program from the moment
 * it is mapped, as fast as the X server hands out pictures, and tells whether
 * its first visible frame was already its finished picture.
 *
 *   handover_recorder CLASS FOLDER
 *
 * Watches the X display named by DISPLAY. Every time a top-level window whose
 * WM_CLASS is CLASS is mapped, it reads the screen's pixels over the window's
 * client area again and again (GetImage on the root window: what is on the
 * screen, the window manager's compositing included; on a rootless X server,
 * which has no screen of its own, on the frame window) for as long as the
 * window is viewable, until its picture has stood still for a while. The
 * last picture is the finished one; every earlier distinct picture is
 * compared with it. One line per map goes to the standard output:
 *
 *   map M window=WINDOW frames=N first=VERDICT worst=VERDICT ms=T
 *
 * where the verdict on the first picture that shows the window, and on the
 * worst, is "painted", "black" (one colour all over: nothing of the window
 * drawn yet), or "other:P" (P per cent of its pixels not those of the
 * finished picture: garbage or another window's pixels). While the window's
 * frame is not yet on screen as it ends up, the screen still shows the scene
 * before the map (a compositing window manager has not drawn the window
 * yet), and that picture is not judged; nor is one of a frame too small yet
 * to hold the window (KWin on Wayland maps its frame at 1 x 1 and sizes it
 * after). T is how long after the map the
 * window's picture was finished. Bad pictures, and the finished one, go to
 * FOLDER as mapM-frameK.ppm (M counts the maps from 1, K the pictures of one
 * map from 0). It prints "ready" once it watches, and ends when its standard
 * input is closed.
 */
#ifndef RECORDER_H
#define RECORDER_H

#include "tracker.h"

enum { MaxSessions = 16, MaxFrames = 256 };

typedef struct {
    double at;         /* ms after the map */
    int width, height; /* the frame's, title bar and border included */
    int client_x, client_y, client_width, client_height; /* the window's own area in it */
    uint8_t *pixels; /* 4 bytes a pixel, as the server sends them */
} Frame;

typedef struct {
    bool active, done; /* being recorded; recorded, not yet judged */
    int number;        /* maps counted from 1 */
    xcb_window_t window, frame_window;
    bool unmapped; /* since the map that began the recording */
    double mapped_at, changed_at;
    int frames;
    Frame frame[MaxFrames];
} Session;

/* main.c: where the pictures go. The window tracker (tests/xtracker) follows
 * the windows of CLASS. */
extern const char *folder;

/* sessions.c: the recordings the maps of the program's windows begin. */
extern Session sessions[MaxSessions];
extern int maps;
void finish_session(Session *s);
void handle(const xcb_generic_event_t *event);

/* capture.c: one picture of a recorded window at a time. */
void capture(Session *s);

/* judge.c: the verdicts on finished recordings. */
bool same_layout(const Frame *a, const Frame *b);
void report_finished(void);

#endif
