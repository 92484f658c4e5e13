/* Which windows are the program's, and when each showing of one begins and
 * ends its recording. */
#define _GNU_SOURCE
#include "recorder.h"

#include <stdlib.h>
#include <string.h>

Session sessions[MaxSessions];
int maps;

static bool is_ours(xcb_window_t window)
{
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        conn, xcb_get_property(conn, 0, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 64), NULL);
    bool ours = false;
    if (reply) {
        /* WM_CLASS is the instance name, a NUL, the class name, a NUL. */
        const char *value = xcb_get_property_value(reply);
        int length = xcb_get_property_value_length(reply);
        int first = (int)strnlen(value, length);
        ours = first + 1 < length && strncmp(value + first + 1, wanted_class, length) == 0;
        free(reply);
    }
    return ours;
}

void watch_structure(xcb_window_t window)
{
    const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(conn, window, XCB_CW_EVENT_MASK, &mask);
}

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

/* The window of ours that window is or holds (a frame holds its client a
 * level or two down), or XCB_NONE. */
static xcb_window_t ours_in(xcb_window_t window, int depth)
{
    if (is_ours(window))
        return window;
    if (depth == 0)
        return XCB_NONE;
    xcb_window_t found = XCB_NONE;
    xcb_query_tree_reply_t *tree = xcb_query_tree_reply(conn, xcb_query_tree(conn, window), NULL);
    if (tree) {
        const xcb_window_t *children = xcb_query_tree_children(tree);
        for (int i = 0; i < xcb_query_tree_children_length(tree) && !found; ++i)
            found = ours_in(children[i], depth - 1);
        free(tree);
    }
    return found;
}

static Session *recording(xcb_window_t window)
{
    for (int i = 0; i < MaxSessions; ++i)
        if (sessions[i].active && sessions[i].window == window)
            return &sessions[i];
    return NULL;
}

void handle(xcb_generic_event_t *event)
{
    switch (event->response_type & 0x7f) {
    case XCB_CREATE_NOTIFY:
        watch_structure(((xcb_create_notify_event_t *)event)->window);
        break;
    case XCB_MAP_NOTIFY: {
        /* The window's own map, or its frame's: a window that Qt creates and
         * maps at once may be framed and mapped by the window manager before
         * this watcher has asked for its own events. */
        const xcb_map_notify_event_t *map = (xcb_map_notify_event_t *)event;
        Session *current = recording(map->window);
        if (current && !current->unmapped)
            break;
        const xcb_window_t window = current ? map->window : ours_in(map->window, 3);
        if (window == XCB_NONE)
            break;
        current = recording(window);
        /* A map reaches this watcher up to three times (the window's own, as
         * the root's child, and its frame's): the same showing until the
         * window has been unmapped, hidden and shown again before its
         * recording ended. */
        if (current && !current->unmapped)
            break;
        /* A window of ours that comes up ends the recordings of the others:
         * from here on it may stand over them. */
        for (int i = 0; i < MaxSessions; ++i)
            if (sessions[i].active)
                finish_session(&sessions[i]);
        start_session(window);
        break;
    }
    case XCB_UNMAP_NOTIFY: {
        Session *current = recording(((xcb_unmap_notify_event_t *)event)->window);
        if (current)
            current->unmapped = true;
        break;
    }
    default:
        break;
    }
}
