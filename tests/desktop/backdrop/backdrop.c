/* The picture a window holds as its background on the X server, against what
 * the window shows.
 *
 *   window_backdrop WINDOW FOLDER
 *
 * Reads the window's pixels (GetImage on the window itself: its own contents,
 * compositing or not), covers the window with a colour of its own, has the
 * server clear it to its background without telling the program (ClearArea
 * without exposures), reads the pixels again, and then clears it once more,
 * this time with exposures, so that the program paints itself back. A window
 * with no background picture keeps the cover. Prints one line:
 *
 *   differing=N of=M
 *
 * N being the pixels in which the background differs from what the window
 * showed at all, of M. When N is not 0, both pictures go to FOLDER as
 * shown.ppm and backdrop.ppm. Exit status 2 when the window cannot be read.
 */
#include <xcb/xcb.h>

#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static xcb_connection_t *conn;

static void fail(const char *what)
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

static void write_ppm(const char *folder, const char *name, const uint8_t *data, int width,
                      int height)
{
    char path[4096];
    snprintf(path, sizeof path, "%s/%s.ppm", folder, name);
    FILE *out = fopen(path, "wb");
    if (!out)
        return;
    fprintf(out, "P6\n%d %d\n255\n", width, height);
    for (long i = 0; i < (long)width * height; ++i) {
        const uint8_t rgb[3] = {data[4 * i + 2], data[4 * i + 1], data[4 * i]};
        fwrite(rgb, 1, 3, out);
    }
    fclose(out);
}

int main(int argc, char **argv)
{
    if (argc != 3)
        fail("usage: window_backdrop WINDOW FOLDER");
    const xcb_window_t window = (xcb_window_t)strtoul(argv[1], NULL, 0);
    conn = xcb_connect(NULL, NULL);
    if (xcb_connection_has_error(conn))
        fail("cannot connect to the X display");
    xcb_get_geometry_reply_t *geometry =
        xcb_get_geometry_reply(conn, xcb_get_geometry(conn, window), NULL);
    if (!geometry)
        fail("no such window");
    const int width = geometry->width, height = geometry->height;
    free(geometry);

    xcb_get_image_reply_t *shown = pixels(window, width, height);
    /* Magenta: no window of the program has it. */
    const xcb_gcontext_t gc = xcb_generate_id(conn);
    const uint32_t cover = 0xff00ff;
    xcb_create_gc(conn, gc, window, XCB_GC_FOREGROUND, &cover);
    const xcb_rectangle_t all = {0, 0, (uint16_t)width, (uint16_t)height};
    xcb_poly_fill_rectangle(conn, window, gc, 1, &all);
    xcb_clear_area(conn, 0, window, 0, 0, 0, 0);
    xcb_get_image_reply_t *backdrop = pixels(window, width, height);
    xcb_clear_area(conn, 1, window, 0, 0, 0, 0);
    xcb_free_gc(conn, gc);
    xcb_flush(conn);

    const uint8_t *a = xcb_get_image_data(shown), *b = xcb_get_image_data(backdrop);
    long differing = 0;
    for (long i = 0; i < (long)width * height; ++i)
        differing += memcmp(a + 4 * i, b + 4 * i, 3) != 0;
    printf("differing=%ld of=%ld\n", differing, (long)width * height);
    if (differing) {
        write_ppm(argv[2], "shown", a, width, height);
        write_ppm(argv[2], "backdrop", b, width, height);
    }
    free(shown);
    free(backdrop);
    xcb_disconnect(conn);
    return 0;
}
