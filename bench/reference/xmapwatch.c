/* Launches a program on the X display and watches it as an X client of its
 * own: when its top-level windows become viewable, and, when it drives the
 * questionnaire with real X input, when each click has been handled and
 * painted.
 *
 * A window of the program is one whose _NET_WM_PID is the child's pid. Under a
 * reparenting window manager (openbox) the program's MapWindow is redirected:
 * the manager puts the client window into a frame of its own and maps both.
 * The client is viewable, and so on screen, once the client and its frame are
 * both mapped; the moment that the later of the two MapNotify events reaches
 * this watcher is what it reports. It subscribes to SubstructureNotify on the
 * root window before the child is launched, and to StructureNotify on every
 * child of the root as it is created, so that the client's own MapNotify
 * still reaches it after the reparenting.
 *
 *   xmapwatch start [--rss-after MS] -- PROGRAM [ARGS...]
 *       prints "map_ms=T rss_kb=R": T from just before the child is spawned
 *       to its first window being viewable, R the child's VmRSS MS
 *       milliseconds later (default 500); then ends the child.
 *
 *   xmapwatch drive -- PROGRAM [ARGS...]
 *       answers the questionnaire "Да" 60 times with real X input: one xdotool
 *       reads the clicks from a pipe, one line per click, and each line is
 *       sent once the program has shown the effect of the one before. Prints
 *       total_ms      from sending the intro's "Да" to the first result window
 *                     being viewable;
 *       press_*_ms    for "Далее >>" on items 1..59, from sending the click to
 *                     the first damage of the window after its caption became
 *                     the next item's: the handler has run and its repaint is
 *                     on the server (median and worst);
 *       handler_*_ms  the same, to the caption change alone;
 *       last_ms       "Далее >>" on item 60 to the first result window being
 *                     viewable.
 *
 * Clicks are paced rather than queued all at once because Qt 6.4's xcb input
 * handling misplaces a button release that arrives in one batch with a later
 * pointer move, and the click is lost; people do not click that fast.
 */
#define _GNU_SOURCE
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdbool.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char **environ;

enum { MaxWindows = 4096, TitleSize = 256, Items = 60 };

typedef struct {
    xcb_window_t id;
    xcb_window_t parent;
    bool mapped;
    bool reported; /* viewable already announced for this mapping */
    int ours;      /* -1 unknown, 0 no, 1 yes */
    bool sized;    /* not created as 1x1 */
} Window;

static xcb_connection_t *conn;
static xcb_window_t root;
static xcb_atom_t atomPid, atomNetName, atomUtf8, atomUserTime;
static Window windows[MaxWindows];
static int windowCount;
static pid_t child;

/* What the drive waits on, counted as events arrive. */
static uint8_t damageEvent;       /* 0 until the extension is set up */
static xcb_window_t watchedTitle; /* the window whose caption changes count */
static unsigned userTimes;        /* _NET_WM_USER_TIME changes: a press handled */
static unsigned titles;           /* caption changes of watchedTitle */
static unsigned damages;          /* damage reports on the watched window */
static double eventTime;          /* when the last event was taken from the queue */

static double now_ms(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

static void fail(const char *message)
{
    fprintf(stderr, "xmapwatch: %s\n", message);
    if (child > 0) {
        kill(child, SIGKILL);
        waitpid(child, NULL, 0);
    }
    exit(1);
}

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

static Window *find(xcb_window_t id, bool create)
{
    for (int i = 0; i < windowCount; ++i)
        if (windows[i].id == id)
            return &windows[i];
    if (!create || windowCount == MaxWindows)
        return NULL;
    Window *w = &windows[windowCount++];
    memset(w, 0, sizeof *w);
    w->id = id;
    w->parent = root;
    w->ours = -1;
    w->sized = true;
    return w;
}

static bool is_ours(Window *w)
{
    /* A window of no size shows nothing: the Windows program's taskbar
     * entry, which Wine maps as 1x1, is not its first window. */
    if (!w->sized)
        return false;
    if (w->ours < 0) {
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

static void title_of(xcb_window_t id, char *title)
{
    title[0] = '\0';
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

/* The client window of ours that w is, or frames; NULL if none. */
static Window *client_for(Window *w)
{
    if (is_ours(w))
        return w;
    for (int i = 0; i < windowCount; ++i)
        if (windows[i].parent == w->id && is_ours(&windows[i]))
            return &windows[i];
    return NULL;
}

static bool viewable(Window *client)
{
    if (client->mapped) {
        if (client->parent == root)
            return true;
        Window *frame = find(client->parent, false);
        if (frame && frame->mapped)
            return true;
    }
    /* The client's own MapNotify is missed when it is mapped before the
     * subscription made on its CreateNotify is in force: ask the server. */
    xcb_get_window_attributes_reply_t *reply =
        xcb_get_window_attributes_reply(conn, xcb_get_window_attributes(conn, client->id), NULL);
    const bool onScreen = reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
    free(reply);
    return onScreen;
}

/* Takes one event into account; returns a window of ours that became
 * viewable, if it did. */
static Window *handle(xcb_generic_event_t *event)
{
    const uint8_t type = event->response_type & 0x7f;
    if (damageEvent && type == damageEvent + XCB_DAMAGE_NOTIFY) {
        ++damages;
        return NULL;
    }
    switch (type) {
    case XCB_CREATE_NOTIFY: {
        xcb_create_notify_event_t *e = (xcb_create_notify_event_t *)event;
        if (e->parent != root)
            break;
        Window *w = find(e->window, true);
        if (w) {
            w->parent = root;
            w->sized = e->width > 1 || e->height > 1;
        }
        uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(conn, e->window, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(conn);
        break;
    }
    case XCB_REPARENT_NOTIFY: {
        xcb_reparent_notify_event_t *e = (xcb_reparent_notify_event_t *)event;
        Window *w = find(e->window, true);
        if (w)
            w->parent = e->parent;
        break;
    }
    case XCB_MAP_NOTIFY: {
        xcb_map_notify_event_t *e = (xcb_map_notify_event_t *)event;
        /* Each window's own StructureNotify reports its map once; the copy the
         * root's SubstructureNotify adds for its children is skipped. */
        if (e->event != e->window)
            break;
        Window *w = find(e->window, true);
        if (!w)
            break;
        w->mapped = true;
        Window *client = client_for(w);
        if (client && !client->reported && viewable(client)) {
            client->reported = true;
            return client;
        }
        break;
    }
    case XCB_UNMAP_NOTIFY: {
        xcb_unmap_notify_event_t *e = (xcb_unmap_notify_event_t *)event;
        if (e->event != e->window)
            break;
        Window *w = find(e->window, false);
        if (w) {
            w->mapped = false;
            w->reported = false;
        }
        break;
    }
    case XCB_DESTROY_NOTIFY: {
        xcb_destroy_notify_event_t *e = (xcb_destroy_notify_event_t *)event;
        Window *w = find(e->window, false);
        if (w)
            w->mapped = false;
        break;
    }
    case XCB_PROPERTY_NOTIFY: {
        xcb_property_notify_event_t *e = (xcb_property_notify_event_t *)event;
        if (e->atom == atomUserTime)
            ++userTimes;
        else if (e->atom == atomNetName && e->window == watchedTitle)
            ++titles;
        break;
    }
    default:
        break;
    }
    return NULL;
}

/* Blocks until an event is queued, the deadline passes, or the child ends. */
static void await_event(double deadline)
{
    if (xcb_connection_has_error(conn))
        fail("lost the X connection");
    double left = deadline - now_ms();
    if (left <= 0)
        fail("timed out waiting for the program");
    struct pollfd p = {xcb_get_file_descriptor(conn), POLLIN, 0};
    poll(&p, 1, left > 1000 ? 1000 : (int)left + 1);
    if (waitpid(child, NULL, WNOHANG) == child) {
        child = 0;
        fail("the program ended early");
    }
}

/* Waits for a window of ours, other than `not`, to become viewable. */
static Window *wait_viewable(double deadline, xcb_window_t not, double *at)
{
    for (;;) {
        xcb_generic_event_t *event;
        while ((event = xcb_poll_for_event(conn))) {
            eventTime = now_ms();
            Window *w = handle(event);
            free(event);
            if (w && w->id != not ) {
                *at = eventTime;
                return w;
            }
        }
        await_event(deadline);
    }
}

/* Waits until *counter exceeds `than`; returns when the event came in. */
static double wait_count(const unsigned *counter, unsigned than, double deadline)
{
    for (;;) {
        xcb_generic_event_t *event;
        while ((event = xcb_poll_for_event(conn))) {
            eventTime = now_ms();
            handle(event);
            free(event);
            if (*counter > than)
                return eventTime;
        }
        await_event(deadline);
    }
}

/* Lets the program settle while still keeping track of its windows. */
static void drain_for(double ms)
{
    double until = now_ms() + ms;
    for (;;) {
        xcb_generic_event_t *event;
        while ((event = xcb_poll_for_event(conn))) {
            handle(event);
            free(event);
        }
        double left = until - now_ms();
        if (left <= 0)
            return;
        struct pollfd p = {xcb_get_file_descriptor(conn), POLLIN, 0};
        poll(&p, 1, (int)left + 1);
    }
}

static long rss_kb(pid_t pid)
{
    char path[64], line[256];
    snprintf(path, sizeof path, "/proc/%d/status", (int)pid);
    FILE *f = fopen(path, "r");
    if (!f)
        return -1;
    long kb = -1;
    while (fgets(line, sizeof line, f))
        if (sscanf(line, "VmRSS: %ld kB", &kb) == 1)
            break;
    fclose(f);
    return kb;
}

/* Interrupted, the watcher takes the program down with it. */
static void on_signal(int signo)
{
    if (child > 0)
        kill(child, SIGKILL);
    signal(signo, SIG_DFL);
    raise(signo);
}

static pid_t spawn(char **argv, const posix_spawn_file_actions_t *actions)
{
    pid_t pid;
    int rc = posix_spawnp(&pid, argv[0], actions, NULL, argv, environ);
    if (rc != 0) {
        fprintf(stderr, "xmapwatch: cannot start %s: %s\n", argv[0], strerror(rc));
        fail("spawn failed");
    }
    return pid;
}

static void end_child(void)
{
    kill(child, SIGTERM);
    for (int i = 0; i < 200; ++i) {
        if (waitpid(child, NULL, WNOHANG) == child)
            return;
        usleep(10000);
    }
    kill(child, SIGKILL);
    waitpid(child, NULL, 0);
}

static void client_origin(xcb_window_t id, int *x, int *y)
{
    xcb_translate_coordinates_reply_t *reply = xcb_translate_coordinates_reply(
        conn, xcb_translate_coordinates(conn, id, root, 0, 0), NULL);
    if (!reply)
        fail("cannot find where the window is");
    *x = reply->dst_x;
    *y = reply->dst_y;
    free(reply);
}

static FILE *clicker;

/* A click at the centre of the control at (left,top), size w x h, in the
 * window whose client area starts at (ox,oy) on the screen. */
static void click(int ox, int oy, int left, int top, int w, int h)
{
    fprintf(clicker, "mousemove %d %d mousedown 1 mouseup 1\n", ox + left + w / 2,
            oy + top + h / 2);
    fflush(clicker);
}

static int by_value(const void *a, const void *b)
{
    double x = *(const double *)a, y = *(const double *)b;
    return (x > y) - (x < y);
}

static double median(double *values, int n)
{
    qsort(values, n, sizeof *values, by_value);
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

static int drive(char **program)
{
    const xcb_query_extension_reply_t *damage = xcb_get_extension_data(conn, &xcb_damage_id);
    if (!damage || !damage->present)
        fail("the X server has no DAMAGE extension");
    free(xcb_damage_query_version_reply(
        conn, xcb_damage_query_version(conn, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION),
        NULL));
    damageEvent = damage->first_event;

    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0)
        fail("cannot make a pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[0], 0);
    posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
    char *xdotoolArgs[] = {"xdotool", "-", NULL};
    pid_t xdotool = spawn(xdotoolArgs, &actions);
    close(pipeFds[0]);
    clicker = fdopen(pipeFds[1], "w");

    double at;
    child = spawn(program, NULL);
    Window *intro = wait_viewable(now_ms() + 20000, XCB_WINDOW_NONE, &at);
    /* The intro is centred again once its frame is known: let that happen. */
    drain_for(500);
    int x, y;
    client_origin(intro->id, &x, &y);

    const double t0 = now_ms();
    click(x, y, 16, 224, 89, 25); /* intro "Да" */
    double t1;
    Window *question = wait_viewable(t0 + 20000, intro->id, &t1);
    char title[TitleSize];
    title_of(question->id, title);
    if (strcmp(title, "Вопрос #1") != 0)
        fail("the window after the intro is not the first question");
    client_origin(question->id, &x, &y);
    watchedTitle = question->id;
    xcb_damage_create(conn, xcb_generate_id(conn), question->id,
                      XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
    xcb_flush(conn);

    double press[Items], handler[Items], lastMs = 0;
    Window *result = NULL;
    for (int no = 1; no <= Items; ++no) {
        /* Radio "Да" is checked on release, which the user-time change of the
         * press precedes; the repaint after it shows the check. */
        unsigned u = userTimes;
        click(x, y, 144, 56, 41, 17);
        wait_count(&userTimes, u, now_ms() + 5000);
        wait_count(&damages, damages, now_ms() + 5000);

        const double sent = now_ms();
        click(x, y, 264, 112, 81, 25); /* "Далее >>" */
        if (no == Items) {
            double mapped;
            result = wait_viewable(sent + 5000, question->id, &mapped);
            lastMs = mapped - sent;
            break;
        }
        for (;;) {
            const double changed = wait_count(&titles, titles, sent + 5000);
            title_of(question->id, title);
            char expected[32];
            snprintf(expected, sizeof expected, "Вопрос #%d", no + 1);
            if (strcmp(title, expected) == 0) {
                handler[no - 1] = changed - sent;
                break;
            }
        }
        press[no - 1] = wait_count(&damages, damages, sent + 5000) - sent;
    }
    const double total = now_ms() - t0;
    title_of(result->id, title);
    if (strcmp(title, "Результат по шкале экстраверсии/интраверсии") != 0) {
        fprintf(stderr, "xmapwatch: unexpected window \"%s\"\n", title);
        fail("the window after the questions is not the first result");
    }
    fclose(clicker);
    waitpid(xdotool, NULL, 0);

    double worst = 0;
    for (int i = 0; i < Items - 1; ++i)
        if (press[i] > worst)
            worst = press[i];
    double handlerWorst = 0;
    for (int i = 0; i < Items - 1; ++i)
        if (handler[i] > handlerWorst)
            handlerWorst = handler[i];
    printf("total_ms=%.2f intro_ms=%.2f press_median_ms=%.3f press_worst_ms=%.3f "
           "handler_median_ms=%.3f handler_worst_ms=%.3f last_ms=%.3f\n",
           total, t1 - t0, median(press, Items - 1), worst, median(handler, Items - 1),
           handlerWorst, lastMs);
    end_child();
    return 0;
}

int main(int argc, char **argv)
{
    if (argc < 2)
        fail("usage: xmapwatch start|drive [--rss-after MS] -- PROGRAM [ARGS...]");
    const bool driving = strcmp(argv[1], "drive") == 0;
    if (!driving && strcmp(argv[1], "start") != 0)
        fail("the first argument is start or drive");
    int rssAfter = 500;
    int i = 2;
    for (; i < argc && strcmp(argv[i], "--") != 0; ++i)
        if (strcmp(argv[i], "--rss-after") == 0 && i + 1 < argc)
            rssAfter = atoi(argv[++i]);
    if (i + 1 >= argc)
        fail("no program given after --");
    char **program = argv + i + 1;

    signal(SIGINT, on_signal);
    signal(SIGTERM, on_signal);
    signal(SIGHUP, on_signal);
    conn = xcb_connect(NULL, NULL);
    if (xcb_connection_has_error(conn))
        fail("cannot open the display");
    root = xcb_setup_roots_iterator(xcb_get_setup(conn)).data->root;
    atomPid = intern("_NET_WM_PID");
    atomNetName = intern("_NET_WM_NAME");
    atomUtf8 = intern("UTF8_STRING");
    atomUserTime = intern("_NET_WM_USER_TIME");
    uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(conn, root, XCB_CW_EVENT_MASK, &mask);
    /* A round trip: the subscription is in force before the child exists. */
    free(xcb_get_input_focus_reply(conn, xcb_get_input_focus(conn), NULL));

    if (driving)
        return drive(program);

    double launched = now_ms();
    child = spawn(program, NULL);
    double mapped;
    wait_viewable(launched + 20000, XCB_WINDOW_NONE, &mapped);
    drain_for(rssAfter);
    long rss = rss_kb(child);
    printf("map_ms=%.2f rss_kb=%ld\n", mapped - launched, rss);
    end_child();
    return 0;
}
