// SPDX-FileCopyrightText: 2026-2027 The Temperament developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Preloaded into a program (LD_PRELOAD), it ends the process at its first
// map request and writes, to the file MAPCPU_OUT names, the CPU time the
// process had used by then, every thread's, from its exec on: the dynamic
// loader, the toolkit's start-up and whatever the program does before its
// first window goes up. Unlike the time to the window on screen, this hardly
// moves with what else the machine is doing, and it leaves out the window
// manager's and the X server's share.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>
#include <xcb/xcb.h>

xcb_void_cookie_t xcb_map_window(xcb_connection_t *connection, xcb_window_t window)
{
    struct timespec used;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
    const char *path = getenv("MAPCPU_OUT");
    FILE *out = path ? fopen(path, "w") : NULL;
    if (out) {
        fprintf(out, "cpu_ms=%.3f\n", used.tv_sec * 1e3 + used.tv_nsec / 1e6);
        fclose(out);
    }
    (void)connection;
    (void)window;
    // No exit handler of the program's may run: half of it is up.
    _exit(0);
}
