// SPDX-FileCopyrightText: 2026-2027 The Temperament developers
// SPDX-License-Identifier: GPL-3.0-or-later

/* The picture a window holds as its background on the X server, against the
 * program's own painting of it.
 *
 *   window_backdrop WINDOW FOLDER
 *
 * Covers the window with a colour of its own and has the server clear it to
 * its background without telling the program (ClearArea without exposures):
 * what it reads then is the background picture, or the cover where the window
 * has none. Then it covers the window again and tells the program that the
 * whole window was exposed (a sent Expose event), and reads the window until
 * none of the cover is left: that is the program's own picture. Both are read
 * from the window itself, whether or not a compositor draws the screen.
 * Prints one line:
 *
 *   differing=N of=M
 *
 * N being the pixels in which the background differs at all from the
 * program's picture, of M; or "repainted=no" if the program had not painted
 * the whole window again within 20 s. Both pictures go to FOLDER as
 * backdrop.ppm and painted.ppm. Exit status 2 when the window cannot be read.
 */
#include "xclient.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

void fail(const char *what)
{
    fprintf(stderr, "window_backdrop: %s\n", what);
    exit(2);
}

static xcb_get_image_reply_t *pixels(xcb_window_t window, int width, int height)
{
    xcb_get_image_reply_t *image = xcb_get_image_reply(
        conn, xcb_get_image(conn, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0, width, height, ~0u),
        NULL);
    if (!image || xcb_get_image_data_length(image) != width * height * 4)
        fail("cannot read the window's pixels as 32-bit pixels");
    return image;
}

static void keep(const char *folder, const char *name, const uint8_t *data, int width, int height)
{
    char path[4096];
    snprintf(path, sizeof path, "%s/%s.ppm", folder, name);
    write_ppm(path, data, width, height);
}

/* Whether any pixel (blue, green, red, pad) has the colour 0xRRGGBB. */
static bool has_colour(const uint8_t *data, long count, uint32_t colour)
{
    for (long i = 0; i < count; ++i)
        if ((uint32_t)(data[4 * i + 2] << 16 | data[4 * i + 1] << 8 | data[4 * i]) == colour)
            return true;
    return false;
}

int main(int argc, char **argv)
{
    if (argc != 3)
        fail("usage: window_backdrop WINDOW FOLDER");
    const xcb_window_t window = (xcb_window_t)strtoul(argv[1], NULL, 0);
    xclient_open();
    xcb_get_geometry_reply_t *geometry =
        xcb_get_geometry_reply(conn, xcb_get_geometry(conn, window), NULL);
    if (!geometry)
        fail("no such window");
    const int width = geometry->width, height = geometry->height;
    free(geometry);

    /* Magenta: no window of the program has it. */
    const xcb_gcontext_t gc = xcb_generate_id(conn);
    const uint32_t magenta = 0xff00ff;
    xcb_create_gc(conn, gc, window, XCB_GC_FOREGROUND, &magenta);
    const xcb_rectangle_t all = {0, 0, (uint16_t)width, (uint16_t)height};
    xcb_poly_fill_rectangle(conn, window, gc, 1, &all);
    xcb_clear_area(conn, 0, window, 0, 0, 0, 0);
    xcb_get_image_reply_t *backdrop = pixels(window, width, height);

    xcb_poly_fill_rectangle(conn, window, gc, 1, &all);
    xcb_expose_event_t expose = {.response_type = XCB_EXPOSE,
                                 .window = window,
                                 .width = (uint16_t)width,
                                 .height = (uint16_t)height};
    xcb_send_event(conn, 0, window, XCB_EVENT_MASK_EXPOSURE, (const char *)&expose);
    xcb_free_gc(conn, gc);
    xcb_get_image_reply_t *painted = NULL;
    for (int tries = 0; tries < 2000; ++tries) {
        free(painted);
        painted = pixels(window, width, height);
        if (!has_colour(xcb_get_image_data(painted), (long)width * height, magenta))
            break;
        nanosleep(&(struct timespec){0, 10 * 1000 * 1000}, NULL);
    }
    const uint8_t *a = xcb_get_image_data(backdrop), *b = xcb_get_image_data(painted);
    if (has_colour(b, (long)width * height, magenta)) {
        puts("repainted=no");
    } else {
        long differing = 0;
        for (long i = 0; i < (long)width * height; ++i)
            differing += memcmp(a + 4 * i, b + 4 * i, 3) != 0;
        printf("differing=%ld of=%ld\n", differing, (long)width * height);
    }
    keep(argv[2], "backdrop", a, width, height);
    keep(argv[2], "painted", b, width, height);
    free(backdrop);
    free(painted);
    xcb_disconnect(conn);
    return 0;
}
