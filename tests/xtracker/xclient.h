// SPDX-FileCopyrightText: 2026-2027 The Temperament developers
// SPDX-License-Identifier: GPL-3.0-or-later

/* What every X tool of the tests and the bench stands on: the connection to
 * the display named by DISPLAY, the clock, atoms and properties, and pictures
 * of the server's pixels kept as files. */
#ifndef XTRACKER_XCLIENT_H
#define XTRACKER_XCLIENT_H

#include <xcb/xcb.h>

#include <stdbool.h>
#include <stdint.h>

extern xcb_connection_t *conn;
extern xcb_window_t root;

/* Each tool's own: says what went wrong, its own way, and ends. */
void fail(const char *what);

/* Connects to the display; fails when there is none. */
void xclient_open(void);
/* Milliseconds on the monotonic clock. */
double now_ms(void);
xcb_atom_t intern(const char *name);
/* Reads up to `size` bytes of the window's property into value; returns how
 * many it read, or -1 when the window has no such property (or is gone). */
int read_property(xcb_window_t window, xcb_atom_t property, xcb_atom_t type, void *value, int size);
/* Writes pixels as the server sends them (4 bytes a pixel: blue, green, red,
 * pad) to path as a PPM picture; a picture that cannot be written is left out. */
void write_ppm(const char *path, const uint8_t *pixels, int width, int height);

#endif
