// SPDX-FileCopyrightText: 2026-2027 The Temperament developers
// SPDX-License-Identifier: GPL-3.0-or-later

/* What the program does on the X server, as the tools wait for it; see watch.h. */
#define _GNU_SOURCE
#include "watch.h"

#include <xcb/damage.h>

#include <poll.h>
#include <stdlib.h>
#include <sys/wait.h>

// Turns the stream of X events into a few counters and lets the tools wait on them. pump() takes
// events off the connection one by one, handle() updates counts from each, and the condition of
// the wait in progress is then tested against the new values. watch_open() has to come first,
// because it makes the connection and interns the atoms handle() compares with; damage events are
// ignored until open_damage() has run.
TCounts counts;

static xcb_atom_t atomNetName, atomUtf8, atomUserTime;
static uint8_t damageEvent;       /* 0 until the extension is set up */
static xcb_window_t watchedTitle; /* the window whose caption changes count */

/* Takes one event into account. */
static void handle(const xcb_generic_event_t *event)
{
    TNews news;
    if (track(event, &news)) {
        if (news.mapped != XCB_WINDOW_NONE && newly_viewable(news.mapped))
            counts.shown = news.mapped;
        return;
    }
    // The top bit marks an event sent by another client; with it masked off, such events match the
    // same types.
    const uint8_t type = event->response_type & 0x7f;
    // The server assigns the extension's event numbers at run time, so the type is compared
    // relative to the first of them.
    if (damageEvent && type == damageEvent + XCB_DAMAGE_NOTIFY) {
        ++counts.damages;
    } else if (type == XCB_PROPERTY_NOTIFY) {
        const xcb_property_notify_event_t *e = (const xcb_property_notify_event_t *)event;
        if (e->atom == atomUserTime)
            ++counts.userTimes;
        else if (e->atom == atomNetName && e->window == watchedTitle)
            ++counts.titles;
    }
}

double pump(double deadline, bool (*done)(const void *context), const void *context)
{
    for (;;) {
        xcb_generic_event_t *event;
        while ((event = xcb_poll_for_event(conn))) {
            const double at = now_ms();
            handle(event);
            free(event);
            // Testing after each single event ties the returned time to the event that met the
            // condition, and leaves later events queued for the next wait.
            if (done && done(context))
                return at;
        }
        if (xcb_connection_has_error(conn))
            fail("lost the X connection");
        const double left = deadline - now_ms();
        if (left <= 0) {
            if (!done)
                return now_ms();
            fail("timed out waiting for the program");
        }
        struct pollfd p = {xcb_get_file_descriptor(conn), POLLIN, 0};
        // Sleeping a second at most keeps the check for an ended child regular even when no events
        // come. The added millisecond rounds up: with 0.4 ms left the timeout is 1, not a busy
        // loop on 0.
        poll(&p, 1, left > 1000 ? 1000 : (int)left + 1);
        if (done && waitpid(child, NULL, WNOHANG) == child) {
            // The child has been reaped, so its pid must not be used again.
            child = 0;
            fail("the program ended early");
        }
    }
}

static bool other_shown(const void * not )
{
    return counts.shown != XCB_WINDOW_NONE && counts.shown != *(const xcb_window_t *)not ;
}

xcb_window_t wait_viewable(double deadline, xcb_window_t not, double *at)
{
    // Forgets earlier windows, so that one shown before this call cannot satisfy the wait.
    counts.shown = XCB_WINDOW_NONE;
    *at = pump(deadline, other_shown, &not );
    return counts.shown;
}

typedef struct {
    const unsigned *counter;
    unsigned than;
} TCountAbove;

static bool count_above(const void *context)
{
    const TCountAbove *wait = context;
    return *wait->counter > wait->than;
}

double wait_count(const unsigned *counter, unsigned than, double deadline)
{
    const TCountAbove wait = {counter, than};
    return pump(deadline, count_above, &wait);
}

void title_of(xcb_window_t id, char *title)
{
    // The limit leaves room for the terminator in a buffer of TitleSize bytes; a length of zero or
    // less gives an empty title.
    const int length = read_property(id, atomNetName, atomUtf8, title, TitleSize - 1);
    title[length > 0 ? length : 0] = '\0';
}

void client_origin(xcb_window_t id, int *x, int *y)
{
    xcb_translate_coordinates_reply_t *reply = xcb_translate_coordinates_reply(
        conn, xcb_translate_coordinates(conn, id, root, 0, 0), NULL);
    if (!reply)
        fail("cannot find where the window is");
    *x = reply->dst_x;
    *y = reply->dst_y;
    free(reply);
}

void watch_title(xcb_window_t window)
{
    watchedTitle = window;
}

void open_damage(void)
{
    const xcb_query_extension_reply_t *damage = xcb_get_extension_data(conn, &xcb_damage_id);
    if (!damage || !damage->present)
        fail("the X server has no DAMAGE extension");
    // The extension expects a client to negotiate the version before its other requests; the reply
    // itself is not needed.
    free(xcb_damage_query_version_reply(
        conn, xcb_damage_query_version(conn, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION),
        NULL));
    damageEvent = damage->first_event;
}

void watch_damage(xcb_window_t window)
{
    // At the raw level every damage is reported without the client having to subtract the earlier
    // ones first.
    xcb_damage_create(conn, xcb_generate_id(conn), window, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
    xcb_flush(conn);
}

void watch_open(void)
{
    tracker_open(XCB_EVENT_MASK_PROPERTY_CHANGE, false);
    atomNetName = intern("_NET_WM_NAME");
    atomUtf8 = intern("UTF8_STRING");
    atomUserTime = intern("_NET_WM_USER_TIME");
}
