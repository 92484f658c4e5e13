// SPDX-FileCopyrightText: 2026-2027 The Temperament developers
// SPDX-License-Identifier: GPL-3.0-or-later

/* Pictures of a recorded window, its frame included, as the screen shows them. */
#define _GNU_SOURCE
#include "recorder.h"

#include <stdlib.h>
#include <string.h>

/* A picture counts as the finished one once it has not changed for this
 * long; a window still changing after the longest wait is judged on what
 * it showed by then. */
static const double StillMs = 150, LongestMs = 1500;

/* Whether the window the cookie asked about is on screen; *gone when it no
 * longer exists. */
static bool viewable(xcb_get_window_attributes_cookie_t cookie, bool *gone)
{
    xcb_get_window_attributes_reply_t *attributes =
        xcb_get_window_attributes_reply(conn, cookie, NULL);
    *gone = !attributes;
    const bool result = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    free(attributes);
    return result;
}

/* Whether the root window's pixels can be read. A rootless X server (Xwayland
 * beside a Wayland compositor) has none: there the frame window's own are
 * read, which is what the X server hands the compositor, without the title
 * bar the compositor may draw itself. */
static bool screen_readable(void)
{
    static int readable = -1;
    if (readable < 0) {
        xcb_get_image_reply_t *image = xcb_get_image_reply(
            conn, xcb_get_image(conn, XCB_IMAGE_FORMAT_Z_PIXMAP, root, 0, 0, 1, 1, ~0u), NULL);
        readable = image != NULL;
        free(image);
    }
    return readable;
}

/* Takes one picture of the window, its frame included, as the screen shows it. */
void capture(Session *s)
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
    const int left = outer->x, top = outer->y, border = outer->border_width;
    const int width = outer->width + 2 * border;
    const int height = outer->height + 2 * border;
    Frame frame = {
        at,  width, height, place->dst_x - left, place->dst_y - top, client->width, client->height,
        NULL};
    free(client);
    free(outer);
    free(place);
    /* The picture counts only if the window was still on screen after it
     * was taken: the server answers in order, so it was then too. */
    const xcb_get_image_cookie_t image_cookie =
        screen_readable()
            ? xcb_get_image(conn, XCB_IMAGE_FORMAT_Z_PIXMAP, root, left, top, width, height, ~0u)
            : xcb_get_image(conn, XCB_IMAGE_FORMAT_Z_PIXMAP, s->frame_window, -border, -border,
                            width, height, ~0u);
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
