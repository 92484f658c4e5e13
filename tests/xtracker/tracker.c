// SPDX-FileCopyrightText: 2026-2027 The Temperament developers
// SPDX-License-Identifier: GPL-3.0-or-later

/* The program's windows as the X server reports them; see tracker.h. */
#define _GNU_SOURCE
#include "tracker.h"

#include <stdlib.h>
#include <string.h>

enum { MaxWindows = 8192 };

typedef struct {
    xcb_window_t id;
    xcb_window_t parent; /* XCB_NONE while not known */
    bool mapped;
    bool told;  /* viewable already told for this mapping */
    int ours;   /* -1 not known yet, 0 no, 1 yes */
    bool sized; /* not created as 1x1 */
} TWindow;

static TWindow windows[MaxWindows];
static int windowCount;
static uint32_t watchedEvents;
static pid_t followedPid;
static const char *followedClass;
static xcb_atom_t atomPid;

void follow_pid(pid_t pid)
{
    followedPid = pid;
}

void follow_class(const char *wm_class)
{
    followedClass = wm_class;
}

static TWindow *find(xcb_window_t id)
{
    for (int i = 0; i < windowCount; ++i)
        if (windows[i].id == id)
            return &windows[i];
    return NULL;
}

static TWindow *record(xcb_window_t id)
{
    TWindow *w = find(id);
    if (w)
        return w;
    if (windowCount == MaxWindows)
        fail("too many windows to follow");
    w = &windows[windowCount++];
    *w = (TWindow){id, XCB_NONE, false, false, -1, true};
    return w;
}

static void forget(xcb_window_t id)
{
    TWindow *w = find(id);
    if (w)
        *w = windows[--windowCount];
}

static void watch(xcb_window_t id)
{
    const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY | watchedEvents;
    xcb_change_window_attributes(conn, id, XCB_CW_EVENT_MASK, &mask);
}

/* Qt sets the pid and the class before it asks for the map, and a window is
 * looked at only once it, or a frame round it, is mapped: an answer is final. */
static bool is_ours(TWindow *w)
{
    /* A window of no size shows nothing: the Windows program's taskbar
     * entry, which Wine maps as 1x1, is not one of its windows. */
    if (!w->sized)
        return false;
    if (w->ours < 0 && (followedPid || followedClass)) {
        if (followedPid) {
            uint32_t pid = 0;
            w->ours = read_property(w->id, atomPid, XCB_ATOM_CARDINAL, &pid, 4) == 4 &&
                      pid == (uint32_t)followedPid;
        } else {
            /* WM_CLASS is the instance name, a NUL, the class name, a NUL. */
            char value[257] = "";
            const int length = read_property(w->id, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, value, 256);
            const int first = length > 0 ? (int)strnlen(value, length) : 0;
            w->ours = first + 1 < length && strcmp(value + first + 1, followedClass) == 0;
        }
    }
    return w->ours == 1;
}

/* The window of the program that `id` is or holds (a frame holds its client
 * a level or two down), or XCB_NONE. */
static xcb_window_t client_in(xcb_window_t id, int depth)
{
    if (is_ours(record(id)))
        return id;
    if (depth == 0)
        return XCB_NONE;
    /* A client whose reparenting was seen is known without asking. */
    for (int i = 0; i < windowCount; ++i)
        if (windows[i].parent == id && windows[i].ours == 1)
            return windows[i].id;
    xcb_window_t found = XCB_NONE;
    xcb_query_tree_reply_t *tree = xcb_query_tree_reply(conn, xcb_query_tree(conn, id), NULL);
    if (tree) {
        const xcb_window_t *children = xcb_query_tree_children(tree);
        for (int i = 0; i < xcb_query_tree_children_length(tree) && !found; ++i)
            found = client_in(children[i], depth - 1);
        free(tree);
    }
    return found;
}

bool track(const xcb_generic_event_t *event, TNews *news)
{
    *news = (TNews){XCB_NONE, XCB_NONE};
    switch (event->response_type & 0x7f) {
    case XCB_CREATE_NOTIFY: {
        const xcb_create_notify_event_t *e = (const xcb_create_notify_event_t *)event;
        if (e->parent != root)
            return true;
        forget(e->window);
        TWindow *w = record(e->window);
        w->parent = root;
        w->sized = e->width > 1 || e->height > 1;
        watch(e->window);
        xcb_flush(conn);
        return true;
    }
    case XCB_REPARENT_NOTIFY: {
        const xcb_reparent_notify_event_t *e = (const xcb_reparent_notify_event_t *)event;
        record(e->window)->parent = e->parent;
        return true;
    }
    case XCB_MAP_NOTIFY: {
        const xcb_map_notify_event_t *e = (const xcb_map_notify_event_t *)event;
        record(e->window)->mapped = true;
        news->mapped = client_in(e->window, 3);
        return true;
    }
    case XCB_UNMAP_NOTIFY: {
        TWindow *w = find(((const xcb_unmap_notify_event_t *)event)->window);
        if (w) {
            w->mapped = w->told = false;
            if (w->ours == 1)
                news->unmapped = w->id;
        }
        return true;
    }
    case XCB_DESTROY_NOTIFY:
        forget(((const xcb_destroy_notify_event_t *)event)->window);
        return true;
    default:
        return false;
    }
}

static bool viewable(const TWindow *client)
{
    if (client->mapped) {
        if (client->parent == root)
            return true;
        const TWindow *frame = client->parent != XCB_NONE ? find(client->parent) : NULL;
        if (frame && frame->mapped)
            return true;
    }
    /* The client's own MapNotify is missed when it is mapped before the
     * subscription made on its CreateNotify is in force, and a frame a level
     * down is not followed: ask the server. */
    xcb_get_window_attributes_reply_t *reply =
        xcb_get_window_attributes_reply(conn, xcb_get_window_attributes(conn, client->id), NULL);
    const bool onScreen = reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
    free(reply);
    return onScreen;
}

bool newly_viewable(xcb_window_t window)
{
    TWindow *w = record(window);
    if (w->told || !viewable(w))
        return false;
    w->told = true;
    return true;
}

xcb_window_t frame_of(xcb_window_t window)
{
    for (;;) {
        xcb_query_tree_reply_t *tree =
            xcb_query_tree_reply(conn, xcb_query_tree(conn, window), NULL);
        if (!tree)
            return XCB_NONE;
        const xcb_window_t parent = tree->parent;
        free(tree);
        if (parent == root || parent == XCB_NONE)
            return window;
        window = parent;
    }
}

void tracker_open(uint32_t window_events, bool existing)
{
    xclient_open();
    watchedEvents = window_events;
    atomPid = intern("_NET_WM_PID");
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(conn, root, XCB_CW_EVENT_MASK, &mask);
    xcb_query_tree_reply_t *tree =
        existing ? xcb_query_tree_reply(conn, xcb_query_tree(conn, root), NULL) : NULL;
    if (tree) {
        const xcb_window_t *children = xcb_query_tree_children(tree);
        for (int i = 0; i < xcb_query_tree_children_length(tree); ++i) {
            record(children[i])->parent = root;
            watch(children[i]);
        }
        free(tree);
    }
    /* A round trip: the watch is in force before the tool goes on. */
    free(xcb_get_input_focus_reply(conn, xcb_get_input_focus(conn), NULL));
}
