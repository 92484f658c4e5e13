// SPDX-FileCopyrightText: 2026-2027 The Temperament developers
// SPDX-License-Identifier: GPL-3.0-or-later

/* When each showing of a window of the program begins and ends its
 * recording, as the window tracker tells of its maps. */
#define _GNU_SOURCE
#include "recorder.h"

#include <string.h>

Session sessions[MaxSessions];
int maps;

static void start_session(xcb_window_t window)
{
    for (int i = 0; i < MaxSessions; ++i) {
        if (!sessions[i].active && !sessions[i].done) {
            Session *s = &sessions[i];
            memset(s, 0, sizeof *s);
            s->active = true;
            s->number = ++maps;
            s->window = window;
            s->mapped_at = s->changed_at = now_ms();
            return;
        }
    }
}

/* Ends a recording; it is judged later, when no window is being recorded,
 * so that judging never holds up the first picture of the next window. */
void finish_session(Session *s)
{
    s->active = false;
    s->done = true;
}

static Session *recording(xcb_window_t window)
{
    for (int i = 0; i < MaxSessions; ++i)
        if (sessions[i].active && sessions[i].window == window)
            return &sessions[i];
    return NULL;
}

void handle(const xcb_generic_event_t *event)
{
    TNews news;
    track(event, &news);
    if (news.unmapped != XCB_NONE) {
        Session *current = recording(news.unmapped);
        if (current)
            current->unmapped = true;
    }
    if (news.mapped == XCB_NONE)
        return;
    /* Each map the window has, or its frame, is the same showing until the
     * window has been unmapped, hidden and shown again before its recording
     * ended. */
    const Session *current = recording(news.mapped);
    if (current && !current->unmapped)
        return;
    /* A window of ours that comes up ends the recordings of the others:
     * from here on it may stand over them. */
    for (int i = 0; i < MaxSessions; ++i)
        if (sessions[i].active)
            finish_session(&sessions[i]);
    start_session(news.mapped);
}
