/* The recorder's connection, clock and failure, and the loop that hands the
 * server's events to windows.c and the recorded windows to capture.c; see
 * recorder.h. */
#define _GNU_SOURCE
#include "recorder.h"

#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

xcb_connection_t *conn;
xcb_window_t root;
const char *wanted_class, *folder;

double now_ms(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

void fail(const char *what)
{
    fprintf(stderr, "handover_recorder: %s\n", what);
    exit(2);
}

int main(int argc, char **argv)
{
    if (argc != 3)
        fail("usage: handover_recorder CLASS FOLDER");
    wanted_class = argv[1];
    folder = argv[2];
    conn = xcb_connect(NULL, NULL);
    if (xcb_connection_has_error(conn))
        fail("cannot connect to the X display");
    root = xcb_setup_roots_iterator(xcb_get_setup(conn)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(conn, root, XCB_CW_EVENT_MASK, &mask);
    xcb_query_tree_reply_t *tree = xcb_query_tree_reply(conn, xcb_query_tree(conn, root), NULL);
    if (tree) {
        xcb_window_t *children = xcb_query_tree_children(tree);
        for (int i = 0; i < xcb_query_tree_children_length(tree); ++i)
            watch_structure(children[i]);
        free(tree);
    }
    xcb_flush(conn);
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
