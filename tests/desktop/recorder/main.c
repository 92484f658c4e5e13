// SPDX-FileCopyrightText: 2026-2027 The Temperament developers
// SPDX-License-Identifier: GPL-3.0-or-later

/* The recorder's failure, and the loop that hands the server's events to
 * sessions.c and the recorded windows to capture.c; see recorder.h. */
#define _GNU_SOURCE
#include "recorder.h"

#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

const char *folder;

void fail(const char *what)
{
    fprintf(stderr, "handover_recorder: %s\n", what);
    exit(2);
}

int main(int argc, char **argv)
{
    if (argc != 3)
        fail("usage: handover_recorder CLASS FOLDER");
    follow_class(argv[1]);
    folder = argv[2];
    tracker_open(0, true);
    puts("ready");
    fflush(stdout);

    struct pollfd watched[2] = {{xcb_get_file_descriptor(conn), POLLIN, 0}, {0, POLLIN, 0}};
    for (;;) {
        /* Events first, those already read along with a reply included: a
         * map must start its recording before the next picture is taken. */
        xcb_generic_event_t *event;
        while ((event = xcb_poll_for_event(conn))) {
            handle(event);
            free(event);
        }
        if (xcb_connection_has_error(conn))
            fail("the X connection broke");
        bool capturing = false;
        for (int i = 0; i < MaxSessions; ++i) {
            if (sessions[i].active) {
                capture(&sessions[i]);
                capturing = true;
            }
        }
        xcb_flush(conn);
        /* Replies may have brought events along; wait only when none is queued. */
        if ((event = xcb_poll_for_queued_event(conn))) {
            handle(event);
            free(event);
            continue;
        }
        if (!capturing)
            report_finished();
        if (poll(watched, 2, capturing ? 0 : -1) < 0)
            fail("poll failed");
        if (watched[1].revents) {
            char buffer[64];
            if (read(0, buffer, sizeof buffer) <= 0)
                break;
        }
    }
    for (int i = 0; i < MaxSessions; ++i)
        if (sessions[i].active)
            finish_session(&sessions[i]);
    report_finished();
    return 0;
}
