// SPDX-FileCopyrightText: 2026-2027 The Temperament developers
// SPDX-License-Identifier: GPL-3.0-or-later

/* The connection, clock, atoms, properties and picture files; see xclient.h. */
#define _GNU_SOURCE
#include "xclient.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

// One connection and one root window, set by xclient_open, serve the whole tool, so that call must
// come before intern or read_property. Both of those send a request and block until its reply
// arrives, one round trip a call.
xcb_connection_t *conn;
xcb_window_t root;

void xclient_open(void)
{
    conn = xcb_connect(NULL, NULL);
    // xcb_connect returns a non-null object even when it fails, so the error has to be asked for.
    if (xcb_connection_has_error(conn))
        fail("cannot connect to the X display");
    root = xcb_setup_roots_iterator(xcb_get_setup(conn)).data->root;
}

double now_ms(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

xcb_atom_t intern(const char *name)
{
    xcb_intern_atom_reply_t *reply =
        xcb_intern_atom_reply(conn, xcb_intern_atom(conn, 0, strlen(name), name), NULL);
    if (!reply)
        fail("cannot intern an atom");
    const xcb_atom_t atom = reply->atom;
    free(reply);
    return atom;
}

int read_property(xcb_window_t window, xcb_atom_t property, xcb_atom_t type, void *value, int size)
{
    // The length is asked for in 4-byte units, rounded up: a size of 5 asks for 2 units and may
    // bring 8 bytes, hence the cut to size below.
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        conn, xcb_get_property(conn, 0, window, property, type, 0, (size + 3) / 4), NULL);
    if (!reply)
        return -1;
    // A property of another type than asked for comes back with no bytes, giving 0 rather than -1.
    int length = reply->type == XCB_NONE ? -1 : xcb_get_property_value_length(reply);
    if (length > size)
        length = size;
    if (length > 0)
        memcpy(value, xcb_get_property_value(reply), length);
    free(reply);
    return length;
}

void write_ppm(const char *path, const uint8_t *pixels, int width, int height)
{
    FILE *out = fopen(path, "wb");
    if (!out)
        return;
    fprintf(out, "P6\n%d %d\n255\n", width, height);
    for (long i = 0; i < (long)width * height; ++i) {
        const uint8_t *p = pixels + 4 * i;
        const uint8_t rgb[3] = {p[2], p[1], p[0]};
        fwrite(rgb, 1, 3, out);
    }
    fclose(out);
}
