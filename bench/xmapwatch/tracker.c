/* The program's windows as the X server reports them; see tracker.h. */
#define _GNU_SOURCE
#include "tracker.h"

#include <xcb/damage.h>

#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>

/* Destroyed windows keep their slots, so this bounds the window ids met over a whole run, not the
   windows alive at one time. */
enum { MaxWindows = 4096 };

typedef struct {
    xcb_window_t id;
    xcb_window_t parent;
    bool mapped;
    bool reported; /* viewable already announced for this mapping */
    int ours;      /* -1 unknown, 0 no, 1 yes */
    bool sized;    /* not created as 1x1 */
} TWindow;

xcb_connection_t *conn;
TCounts counts;

static xcb_window_t root;
static xcb_atom_t atomPid, atomNetName, atomUtf8, atomUserTime;
static TWindow windows[MaxWindows];
static int windowCount;
static uint8_t damageEvent;       /* 0 until the extension is set up */
static xcb_window_t watchedTitle; /* the window whose caption changes count */

/* Costs one round trip. The 0 asks the server to create an atom that does not exist yet, so the
   ids are right even when the program is the first to use the name. */
static xcb_atom_t intern(const char *name)
{
    xcb_intern_atom_reply_t *reply =
        xcb_intern_atom_reply(conn, xcb_intern_atom(conn, 0, strlen(name), name), NULL);
    if (!reply)
        fail("cannot intern an atom");
    xcb_atom_t atom = reply->atom;
    free(reply);
    return atom;
}

/* Entries are never removed or moved, so a returned pointer stays good for the run. NULL means the
   id is unknown and create is false, or the table is full; callers must test for it. */
static TWindow *find(xcb_window_t id, bool create)
{
    for (int i = 0; i < windowCount; ++i)
        if (windows[i].id == id)
            return &windows[i];
    if (!create || windowCount == MaxWindows)
        return NULL;
    TWindow *w = &windows[windowCount++];
    memset(w, 0, sizeof *w);
    w->id = id;
    w->parent = root;
    w->ours = -1;
    /* A window first met through a map or reparent event has no known size and is taken as a real
       one; a CreateNotify corrects this. */
    w->sized = true;
    return w;
}

static bool is_ours(TWindow *w)
{
    /* A window of no size shows nothing: the Windows program's taskbar
     * entry, which Wine maps as 1x1, is not its first window. */
    if (!w->sized)
        return false;
    if (w->ours < 0) {
        /* One 32-bit unit is asked for, so a pid that is set answers with 4 bytes. A missing
           property or one of another type answers with 0 bytes and makes the window not ours for
           good, while a failed request leaves it unknown, to be asked again. */
        xcb_get_property_reply_t *reply = xcb_get_property_reply(
            conn, xcb_get_property(conn, 0, w->id, atomPid, XCB_ATOM_CARDINAL, 0, 1), NULL);
        if (!reply)
            return false; /* gone already */
        /* Qt sets the pid before it asks for the map, so an answer is final. */
        w->ours = xcb_get_property_value_length(reply) == 4 &&
                  *(uint32_t *)xcb_get_property_value(reply) == (uint32_t)child;
        free(reply);
    }
    return w->ours == 1;
}

/* The client window of ours that w is, or frames; NULL if none. */
static TWindow *client_for(TWindow *w)
{
    if (is_ours(w))
        return w;
    /* A frame belongs to the window manager and does not carry the child's pid, so the client is
       sought among the windows whose parent it is. With client 10 inside frame 20, the map of 20
       leads to 10. */
    for (int i = 0; i < windowCount; ++i)
        if (windows[i].parent == w->id && is_ours(&windows[i]))
            return &windows[i];
    return NULL;
}

/* Answers from the tracked state when that is enough, and costs a round trip only when it is not.
   A parent missing from the table also ends in the question to the server. */
static bool viewable(TWindow *client)
{
    if (client->mapped) {
        if (client->parent == root)
            return true;
        TWindow *frame = find(client->parent, false);
        if (frame && frame->mapped)
            return true;
    }
    /* The client's own MapNotify is missed when it is mapped before the
     * subscription made on its CreateNotify is in force: ask the server. */
    xcb_get_window_attributes_reply_t *reply =
        xcb_get_window_attributes_reply(conn, xcb_get_window_attributes(conn, client->id), NULL);
    /* No reply means the window is gone, which counts as not on screen. */
    const bool onScreen = reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
    free(reply);
    return onScreen;
}

static void handle_map(xcb_map_notify_event_t *e)
{
    /* Each window's own StructureNotify reports its map once; the copy the
     * root's SubstructureNotify adds for its children is skipped. */
    if (e->event != e->window)
        return;
    TWindow *w = find(e->window, true);
    if (!w)
        return;
    w->mapped = true;
    TWindow *client = client_for(w);
    /* Both the client's map and its frame's lead here, in either order, and the one that completes
       the picture announces the window. If client 10 is mapped while frame 20 is not, nothing is
       announced until the map of 20; the reported flag then keeps a further map event from
       announcing 10 twice. */
    if (client && !client->reported && viewable(client)) {
        client->reported = true;
        counts.shown = client->id;
    }
}

/* Takes one event into account. */
static void handle(xcb_generic_event_t *event)
{
    /* The top bit only marks events sent by another client, so it is masked off before comparing
       types. */
    const uint8_t type = event->response_type & 0x7f;
    /* The server assigns the extension's event numbers at run time, so this cannot be a case
       below. XCB_DAMAGE_NOTIFY is 0 and X errors also arrive as type 0, so without the first test
       an error before open_damage() would count as damage. */
    if (damageEvent && type == damageEvent + XCB_DAMAGE_NOTIFY) {
        ++counts.damages;
        return;
    }
    switch (type) {
    case XCB_CREATE_NOTIFY: {
        xcb_create_notify_event_t *e = (xcb_create_notify_event_t *)event;
        if (e->parent != root)
            break;
        TWindow *w = find(e->window, true);
        if (w) {
            w->parent = root;
            /* Only a window of at most one pixel both ways is left out: 1x1 is, 200x1 is not. */
            w->sized = e->width > 1 || e->height > 1;
        }
        /* Whose window it is cannot be told yet, so every top-level gets the subscription. It
           stays with the window when a window manager moves it into a frame, where the root's
           subscription no longer reports it. */
        uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(conn, e->window, XCB_CW_EVENT_MASK, &mask);
        /* Polling for events does not send buffered requests; the sooner this one leaves, the
           fewer of the window's first events are missed. */
        xcb_flush(conn);
        break;
    }
    case XCB_REPARENT_NOTIFY: {
        xcb_reparent_notify_event_t *e = (xcb_reparent_notify_event_t *)event;
        TWindow *w = find(e->window, true);
        if (w)
            w->parent = e->parent;
        break;
    }
    case XCB_MAP_NOTIFY:
        handle_map((xcb_map_notify_event_t *)event);
        break;
    case XCB_UNMAP_NOTIFY: {
        xcb_unmap_notify_event_t *e = (xcb_unmap_notify_event_t *)event;
        /* As with maps, only the window's own copy of the event is used. Clearing reported lets a
           window that is hidden and shown again be announced again. */
        TWindow *w = e->event == e->window ? find(e->window, false) : NULL;
        if (w)
            w->mapped = w->reported = false;
        break;
    }
    case XCB_DESTROY_NOTIFY: {
        TWindow *w = find(((xcb_destroy_notify_event_t *)event)->window, false);
        if (w)
            w->mapped = false;
        break;
    }
    case XCB_PROPERTY_NOTIFY: {
        xcb_property_notify_event_t *e = (xcb_property_notify_event_t *)event;
        if (e->atom == atomUserTime)
            ++counts.userTimes;
        else if (e->atom == atomNetName && e->window == watchedTitle)
            ++counts.titles;
        break;
    }
    default:
        break;
    }
}

/* Tests done after each event, not on entry, and leaves the events behind the deciding one queued
   for the next wait. The time is taken before handle(), whose round trips to the server would
   otherwise be counted in it. */
double pump(double deadline, bool (*done)(const void *context), const void *context)
{
    for (;;) {
        xcb_generic_event_t *event;
        while ((event = xcb_poll_for_event(conn))) {
            const double at = now_ms();
            handle(event);
            free(event);
            if (done && done(context))
                return at;
        }
        /* An empty queue and a broken connection both end the loop above, so they are told apart
           here. */
        if (xcb_connection_has_error(conn))
            fail("lost the X connection");
        const double left = deadline - now_ms();
        if (left <= 0) {
            if (!done)
                return now_ms();
            fail("timed out waiting for the program");
        }
        struct pollfd p = {xcb_get_file_descriptor(conn), POLLIN, 0};
        /* Sleeps at most a second, so that a child that has ended is noticed even when no events
           come. The added 1 rounds up: 12.3 ms left sleeps 13, and 0.4 sleeps 1 instead of
           spinning on 0. */
        poll(&p, 1, left > 1000 ? 1000 : (int)left + 1);
        if (done && waitpid(child, NULL, WNOHANG) == child) {
            /* The pid has been reaped and may be given to another process, so it is forgotten
               before fail() runs. */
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
    /* Forgets windows announced earlier; events still in the queue do count. Passing
       XCB_WINDOW_NONE as the exception accepts any window of ours. */
    counts.shown = XCB_WINDOW_NONE;
    *at = pump(deadline, other_shown, &not );
    return counts.shown;
}

/* Holds a pointer to the counter because the count rises while pump() runs. */
typedef struct {
    const unsigned *counter;
    unsigned than;
} TCountAbove;

static bool count_above(const void *context)
{
    const TCountAbove *wait = context;
    return *wait->counter > wait->than;
}

/* Read the counter before causing the change and pass that value: with 3 as the base, the wait
   ends at 4. */
double wait_count(const unsigned *counter, unsigned than, double deadline)
{
    const TCountAbove wait = {counter, than};
    return pump(deadline, count_above, &wait);
}

/* title must have room for TitleSize bytes; it is left empty when the server gives no reply. */
void title_of(xcb_window_t id, char *title)
{
    title[0] = '\0';
    /* The length is in 32-bit units, 256 / 4 = 64, so up to 256 bytes may come back. The cut to
       255 below keeps room for the terminator and may split a UTF-8 character. */
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        conn, xcb_get_property(conn, 0, id, atomNetName, atomUtf8, 0, TitleSize / 4), NULL);
    if (!reply)
        return;
    int length = xcb_get_property_value_length(reply);
    if (length >= TitleSize)
        length = TitleSize - 1;
    memcpy(title, xcb_get_property_value(reply), length);
    title[length] = '\0';
    free(reply);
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

/* One window at a time: a new call replaces the last, and counts.titles runs on without a reset. */
void watch_title(xcb_window_t window)
{
    watchedTitle = window;
}

void open_damage(void)
{
    const xcb_query_extension_reply_t *damage = xcb_get_extension_data(conn, &xcb_damage_id);
    if (!damage || !damage->present)
        fail("the X server has no DAMAGE extension");
    /* The protocol wants the version exchanged before any other DAMAGE request; the answer itself
       is not needed. */
    free(xcb_damage_query_version_reply(
        conn, xcb_damage_query_version(conn, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION),
        NULL));
    damageEvent = damage->first_event;
}

void watch_damage(xcb_window_t window)
{
    /* Raw rectangles report each drawing operation without the damage having to be subtracted in
       between, as the coarser levels would need for further reports. */
    xcb_damage_create(conn, xcb_generate_id(conn), window, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
    xcb_flush(conn);
}

void tracker_open(void)
{
    conn = xcb_connect(NULL, NULL);
    if (xcb_connection_has_error(conn))
        fail("cannot open the display");
    root = xcb_setup_roots_iterator(xcb_get_setup(conn)).data->root;
    atomPid = intern("_NET_WM_PID");
    atomNetName = intern("_NET_WM_NAME");
    atomUtf8 = intern("UTF8_STRING");
    atomUserTime = intern("_NET_WM_USER_TIME");
    /* On the root this reports the creation, mapping and reparenting of its direct children, which
       is how new top-level windows are found. */
    uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(conn, root, XCB_CW_EVENT_MASK, &mask);
    /* A round trip: the subscription is in force before the child exists. */
    free(xcb_get_input_focus_reply(conn, xcb_get_input_focus(conn), NULL));
}
