/* Records what the screen shows of each window of the program from the moment
 * it is mapped, as fast as the X server hands out pictures, and tells whether
 * its first visible frame was already its finished picture.
 *
 *   handover_recorder CLASS FOLDER
 *
 * Watches the X display named by DISPLAY. Every time a top-level window whose
 * WM_CLASS is CLASS is mapped, it reads the screen's pixels over the window's
 * client area again and again (GetImage on the root window: what is on the
 * screen, the window manager's compositing included) for as long as the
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
 * yet), and that picture is not judged. T is how long after the map the
 * window's picture was finished. Bad pictures, and the finished one, go to
 * FOLDER as mapM-frameK.ppm (M counts the maps from 1, K the pictures of one
 * map from 0). It prints "ready" once it watches, and ends when its standard
 * input is closed.
 */
#define _GNU_SOURCE
#include <xcb/xcb.h>

#include <poll.h>
#include <stdbool.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

enum { MaxSessions = 16, MaxFrames = 256 };

/* A picture counts as the finished one once it has not changed for this
 * long; a window still changing after the longest wait is judged on what
 * it showed by then. */
static const double StillMs = 150, LongestMs = 1500;
/* Pixels may differ this much in a channel and still count as the same
 * (none of the WMs here dithers, but a compositor may round). */
static const int Tolerance = 8;
/* A picture of the window that differs from the finished one in more than
 * this share of its pixels is not painted yet. A window Qt has painted
 * differs from its finished picture at most by a control that lights up
 * under the pointer or takes the focus (a few per cent); black, garbage or
 * another window's pixels differ in nearly all. */
static const double PaintedShare = 0.25;
/* The frame counts as on screen once no more than this share of it differs
 * from how it ends up (a title bar drawn inactive first differs in more). */
static const double FrameShownShare = 0.02;

typedef struct {
    double at;         /* ms after the map */
    int width, height; /* the frame's, title bar and border included */
    int client_x, client_y, client_width, client_height; /* the window's own area in it */
    uint8_t *pixels; /* 4 bytes a pixel, as the server sends them */
} Frame;

static bool same_layout(const Frame *a, const Frame *b)
{
    return a->width == b->width && a->height == b->height && a->client_x == b->client_x &&
           a->client_y == b->client_y && a->client_width == b->client_width &&
           a->client_height == b->client_height;
}

typedef struct {
    bool active, done; /* being recorded; recorded, not yet judged */
    int number;        /* maps counted from 1 */
    xcb_window_t window, frame_window;
    bool unmapped; /* since the map that began the recording */
    double mapped_at, changed_at;
    int frames;
    Frame frame[MaxFrames];
} Session;

static xcb_connection_t *conn;
static xcb_window_t root;
static const char *wanted_class, *folder;
static Session sessions[MaxSessions];
static int maps;

static double now_ms(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

static void fail(const char *what)
{
    fprintf(stderr, "handover_recorder: %s\n", what);
    exit(2);
}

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

static void watch_structure(xcb_window_t window)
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

static bool in_client(const Frame *f, int x, int y)
{
    return x >= f->client_x && x < f->client_x + f->client_width && y >= f->client_y &&
           y < f->client_y + f->client_height;
}

/* The share of pixels, of the client area (inside) or of the frame round it
 * (outside), in which a differs from b beyond the tolerance. */
static double difference(const Frame *a, const Frame *b, bool inside)
{
    if (!same_layout(a, b))
        return 1;
    long counted = 0, differing = 0;
    for (int y = 0; y < a->height; ++y) {
        for (int x = 0; x < a->width; ++x) {
            if (in_client(a, x, y) != inside)
                continue;
            ++counted;
            const uint8_t *p = a->pixels + 4 * ((long)y * a->width + x);
            const uint8_t *q = b->pixels + 4 * ((long)y * b->width + x);
            for (int c = 0; c < 3; ++c) {
                if (abs(p[c] - q[c]) > Tolerance) {
                    ++differing;
                    break;
                }
            }
        }
    }
    return counted ? (double)differing / counted : 0;
}

/* The client area is one colour all over. */
static bool one_colour(const Frame *f)
{
    const uint8_t *first = f->pixels + 4 * ((long)f->client_y * f->width + f->client_x);
    for (int y = f->client_y; y < f->client_y + f->client_height; ++y)
        for (int x = f->client_x; x < f->client_x + f->client_width; ++x)
            if (memcmp(first, f->pixels + 4 * ((long)y * f->width + x), 3) != 0)
                return false;
    return true;
}

static void write_ppm(const Session *s, int index)
{
    const Frame *f = &s->frame[index];
    char path[4096];
    snprintf(path, sizeof path, "%s/map%d-frame%d.ppm", folder, s->number, index);
    FILE *out = fopen(path, "wb");
    if (!out)
        return;
    fprintf(out, "P6\n%d %d\n255\n", f->width, f->height);
    long count = (long)f->width * f->height;
    for (long i = 0; i < count; ++i) {
        const uint8_t *p = f->pixels + 4 * i; /* blue, green, red, pad */
        const uint8_t rgb[3] = {p[2], p[1], p[0]};
        fwrite(rgb, 1, 3, out);
    }
    fclose(out);
}

/* Writes the verdict on one picture into text and tells whether it is bad:
 * "unshown" while the screen does not show the window's frame as it ends up
 * (a compositing window manager has not drawn the window yet: what is there
 * is still the scene before it), else "painted", "black" or "other:P". */
static bool bad(const Frame *f, const Frame *finished, char *text, size_t size, double *share)
{
    *share = 0;
    const bool framed =
        finished->width > finished->client_width || finished->height > finished->client_height;
    if (framed && difference(f, finished, false) > FrameShownShare) {
        snprintf(text, size, "unshown");
        return false;
    }
    *share = difference(f, finished, true);
    if (one_colour(f) && !one_colour(finished)) {
        snprintf(text, size, "black");
        return true;
    }
    if (*share > PaintedShare) {
        snprintf(text, size, "other:%.1f", *share * 100);
        return true;
    }
    snprintf(text, size, "painted");
    return false;
}

/* Judges a finished recording, writes its line and frees it. */
static void report(Session *s)
{
    if (s->frames > 0) {
        const Frame *finished = &s->frame[s->frames - 1];
        char first[32] = "painted", worst[32] = "painted";
        double worst_share = -1;
        bool first_seen = false;
        for (int i = 0; i + 1 < s->frames; ++i) {
            char verdict[32];
            double share;
            if (bad(&s->frame[i], finished, verdict, sizeof verdict, &share)) {
                if (share > worst_share) {
                    worst_share = share;
                    snprintf(worst, sizeof worst, "%s", verdict);
                }
                write_ppm(s, i);
            }
            /* The first picture in which the window is on screen. */
            if (!first_seen && strcmp(verdict, "unshown") != 0) {
                first_seen = true;
                snprintf(first, sizeof first, "%s", verdict);
            }
        }
        write_ppm(s, s->frames - 1);
        printf("map %d window=%#x frames=%d first=%s worst=%s ms=%.1f\n", s->number, s->window,
               s->frames, first, worst, finished->at);
    } else {
        printf("map %d window=%#x frames=0 first=unseen worst=unseen ms=%.1f\n", s->number,
               s->window, now_ms() - s->mapped_at);
    }
    fflush(stdout);
    for (int i = 0; i < s->frames; ++i)
        free(s->frame[i].pixels);
    s->done = false;
}

/* Ends a recording; it is judged later, when no window is being recorded,
 * so that judging never holds up the first picture of the next window. */
static void finish_session(Session *s)
{
    s->active = false;
    s->done = true;
}

static void report_finished(void)
{
    for (int number = 1; number <= maps; ++number)
        for (int i = 0; i < MaxSessions; ++i)
            if (sessions[i].done && sessions[i].number == number)
                report(&sessions[i]);
}

/* The window manager's frame round the window: the ancestor that is a child
 * of the root window (the window itself when it has no frame). */
static xcb_window_t frame_of(xcb_window_t window)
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

/* Takes one picture of the window, its frame included, as the screen shows it. */
static bool viewable(xcb_get_window_attributes_cookie_t cookie, bool *gone)
{
    xcb_get_window_attributes_reply_t *attributes =
        xcb_get_window_attributes_reply(conn, cookie, NULL);
    *gone = !attributes;
    const bool result = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    free(attributes);
    return result;
}

static void capture(Session *s)
{
    const double at = now_ms() - s->mapped_at;
    bool gone;
    if (!viewable(xcb_get_window_attributes(conn, s->window), &gone)) {
        /* Not yet framed, hidden again or destroyed: nothing of it is on screen. */
        if (gone || at > LongestMs || s->frames > 0)
            finish_session(s);
        return;
    }
    if (s->frame_window == XCB_NONE)
        s->frame_window = frame_of(s->window);
    /* All asked at once, and answered in one exchange. */
    const xcb_get_geometry_cookie_t client_cookie = xcb_get_geometry(conn, s->window);
    const xcb_get_geometry_cookie_t outer_cookie = xcb_get_geometry(conn, s->frame_window);
    const xcb_translate_coordinates_cookie_t place_cookie =
        xcb_translate_coordinates(conn, s->window, root, 0, 0);
    xcb_get_geometry_reply_t *client = xcb_get_geometry_reply(conn, client_cookie, NULL);
    xcb_get_geometry_reply_t *outer = xcb_get_geometry_reply(conn, outer_cookie, NULL);
    xcb_translate_coordinates_reply_t *place =
        xcb_translate_coordinates_reply(conn, place_cookie, NULL);
    if (!client || !outer || !place) {
        free(client);
        free(outer);
        free(place);
        finish_session(s);
        return;
    }
    /* The frame's outer edge, its border included, on the root window. */
    const int left = outer->x, top = outer->y;
    const int width = outer->width + 2 * outer->border_width;
    const int height = outer->height + 2 * outer->border_width;
    Frame frame = {
        at,  width, height, place->dst_x - left, place->dst_y - top, client->width, client->height,
        NULL};
    free(client);
    free(outer);
    free(place);
    /* The picture counts only if the window was still on screen after it
     * was taken: the server answers in order, so it was then too. */
    const xcb_get_image_cookie_t image_cookie =
        xcb_get_image(conn, XCB_IMAGE_FORMAT_Z_PIXMAP, root, left, top, width, height, ~0u);
    const xcb_get_window_attributes_cookie_t after = xcb_get_window_attributes(conn, s->window);
    xcb_get_image_reply_t *image = xcb_get_image_reply(conn, image_cookie, NULL);
    if (!viewable(after, &gone) || !image) {
        free(image);
        return;
    }
    const int length = xcb_get_image_data_length(image);
    if (length != width * height * 4) {
        free(image);
        fail("the screen is not 24-bit colour in 32-bit pixels");
    }
    const Frame *last = s->frames ? &s->frame[s->frames - 1] : NULL;
    const bool changed = !last || !same_layout(last, &frame) ||
                         memcmp(last->pixels, xcb_get_image_data(image), length) != 0;
    if (changed && s->frames < MaxFrames) {
        frame.pixels = malloc(length);
        memcpy(frame.pixels, xcb_get_image_data(image), length);
        s->frame[s->frames++] = frame;
        s->changed_at = at;
    }
    free(image);
    if ((at - s->changed_at > StillMs && s->frames > 0) || at > LongestMs)
        finish_session(s);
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

static void handle(xcb_generic_event_t *event)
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
